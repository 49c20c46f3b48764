#pragma once
// The upkeep of one database group (see Schema.h): its definitions, its hook
// unit (status texts) and its running switch.

#include "brissa/components/SchemaHooks.h"
#include "brissa/pos/Schema.h"

namespace brissa {

class TOdrzavanje {
public:
    TOdrzavanje(const std::vector<DefinicijaTablice>& definitions, TSchemaHooks& hooks)
        : definitions_(definitions),
          hooks_(hooks)
    {}
    void Run(const std::string& folder, const std::string& file, int mode);
    bool Radi() const { return running_; }

private:
    void UskladiTablicu(const DefinicijaTablice& def);
    void Create(const DefinicijaTablice& def);
    bool IndexesMatch(const DefinicijaTablice& def);
    bool Restructure(const DefinicijaTablice& def);
    bool Reindex(const DefinicijaTablice& def);

    const std::vector<DefinicijaTablice>& definitions_;
    TSchemaHooks& hooks_;
    bool running_ = false;
    int mode_ = 0;
    std::string folder_;
};

// Whether a table's fields are those of a definition: as many, and each of the
// same name (any case), type, string size and required flag.
bool PoljaKaoDefinicija(const TFieldDefs& polja, const TFieldDefs& definicija);

// The walks of the upkeep: true when the table holds together.
bool ProdjiIndekse(const std::string& folder, const std::string& table);
bool ProdjiZapise(const std::string& folder, const std::string& table);

TRutinaTablice PoljaLokal(const std::string& file);

}  // namespace brissa
