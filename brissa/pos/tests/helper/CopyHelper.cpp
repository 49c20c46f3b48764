// A second copy of the point-of-sale program on the same data folders, for
// the tests: it reads commands from its standard input and answers each with
// one line ("ok ..." or "error: ...").
//
//   open T           opens table T of the local database
//   append T n       appends a row whose first field is n (posting allowed)
//   edit T           puts T's first row into edit state and keeps it there
//   close T          closes T
//   lock T / unlock T  holds (and lets go of) T's write lock, as a copy in the middle of a write does
//   find T k         whether T (opened afresh) holds a row whose primary key is k: "ok 1" / "ok 0"
//   first            whether this copy was the first user of the local registry
//   zakljucak        makes a Z closing, the question answered yes ("ok" when it ends)
//   holdrow F ms     holds the local OPEN.DB row of file F in edit: "held", then after ms "ok"
//
// Notices are answered with OK and written to standard error.

#include "brissa/components/DataFolders.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/MyTable.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/PosFields.h"
#include "brissa/pos/Schema.h"
#include "brissa/pos/ZClosingForm.h"
#include "platform/base/ModalHook.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"

#include <iostream>
#include <stdexcept>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace brissa {

namespace {

class AnswerOk : public ModalAnswerer {
public:
    std::optional<ModalAnswer> Answer(const ModalQuestion& q) override
    {
        std::cerr << "notice: " << q.text << "\n";
        return ModalAnswer{.result = 1};
    }
};

}  // namespace

}  // namespace brissa

using namespace brissa;

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    EnsureOffscreenApp();
    AnswerOk answers;
    ModalAnswerer* previous = CurrentModalAnswerer();
    SetModalAnswerer(&answers);
    InstallPosFields();
    PostaviBaze(argv[1], argv[2]);
    InstalirajShemu();
    NapraviRegistre();
    std::map<std::string, std::unique_ptr<TMyTable>> tables;
    auto table = [&](const std::string& name) -> TMyTable& {
        auto& t = tables[name];
        if (!t) {
            t = std::make_unique<TMyTable>();
            t->SetDatabaseName("Lokal");
            t->SetTableName(name);
            t->Name = name;
            t->FreeToModify = true;
        }
        return *t;
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd, name;
        in >> cmd >> name;
        try {
            if (cmd == "open")
                table(name).Open();
            else if (cmd == "append") {
                int n = 0;
                in >> n;
                table(name).AppendRecord({Variant(n)});
            } else if (cmd == "edit") {
                table(name).First();
                table(name).Edit();
            } else if (cmd == "find") {
                std::string key;
                in >> key;
                TMyTable& t = table(name);
                if (t.Active())
                    t.Refresh();
                else
                    t.Open();
                std::cout << "ok " << (t.FindKey({Variant(key)}) ? 1 : 0) << std::endl;
                continue;
            } else if (cmd == "close")
                table(name).Close();
            else if (cmd == "lock") {
                if (!table(name).Active()) table(name).Open();
                table(name).LockTable(ltWriteLock);
            } else if (cmd == "unlock")
                table(name).UnlockTable(ltWriteLock);
            else if (cmd == "zakljucak") {
                PripremiSesiju();
                ZakljucakForm = CreateForm<TZakljucakForm>(Application);
                if (!OtvoriTabliceForme(ZakljucakForm)) throw std::runtime_error("tables");
                ZakljucakForm->FormShow(nullptr);
                ZakljucakForm->ZakljuciClick(nullptr);
                ZatvoriTabliceForme(ZakljucakForm);
            } else if (cmd == "holdrow") {
                int ms = 0;
                in >> ms;
                TTable reg;
                reg.SetDatabaseName(argv[1]);
                reg.SetTableName("OPEN");
                reg.Open();
                if (!reg.FindKey({Variant(name)})) throw std::runtime_error("no row " + name);
                reg.Edit();
                std::cout << "held" << std::endl;
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                reg.Cancel();
            } else if (cmd == "first") {
                std::cout << "ok " << (RegistarLokal->PrviKorisnik ? 1 : 0) << std::endl;
                continue;
            }
            std::cout << "ok" << std::endl;
        } catch (const std::exception& e) {
            std::cout << "error: " << e.what() << std::endl;
        }
    }
    tables.clear();
    UkloniRegistre();
    SetModalAnswerer(previous);
    return 0;
}
