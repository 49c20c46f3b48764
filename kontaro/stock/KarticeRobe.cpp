// A year's stock document heads read once for the walks over the stock cards.
#include "kontaro/stock/KarticeRobe.h"

#include "platform/db/TablePass.h"

namespace kontaro {

GlaveRobe::GlaveRobe(TTable& dnerob, const std::function<void()>& korak)
{
    TTablePass p(dnerob);
    const int knjizenje = p.Field("Knjizenje"), dokument = p.Field("Dokument"), storno = p.Field("KnjStornirano");
    while (p.Next()) {
        if (korak) korak();
        vrste_[p.Int(knjizenje)] = int(p.Int(dokument));
        if (!p.IsNull(storno)) stornirani_.insert(p.Int(storno));
    }
}

std::optional<int> GlaveRobe::Vrsta(std::int64_t knjizenje) const
{
    const auto it = vrste_.find(knjizenje);
    if (it == vrste_.end()) return std::nullopt;
    return it->second;
}

}  // namespace kontaro
