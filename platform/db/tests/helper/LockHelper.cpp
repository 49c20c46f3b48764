// A second process for the concurrency tests. Usage:
//   helper DIR TABLE edit RID SECONDS    hold record RID in edit for SECONDS, then cancel
//   helper DIR TABLE writelock SECONDS   hold the table's write lock for SECONDS
//   helper DIR TABLE exclusive SECONDS   hold the table open exclusively
//   helper DIR TABLE open SECONDS        hold the table open
//   helper DIR save COUNT [FIRST]        append COUNT heads (numbered from FIRST, 1 unless given) with three
//                                        items each, one transaction per head (killed midway by the test)
// Prints "ready" once the lock is held.
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    std::string dir = argv[1];
    std::string what = argv[2];
    try {
        if (what == "save") {
            TDatabase db("helper", dir);
            TTable head, item;
            head.SetDatabaseName("helper");
            head.SetTableName("head");
            item.SetDatabaseName("helper");
            item.SetTableName("item");
            head.Open();
            item.Open();
            std::printf("ready\n");
            std::fflush(stdout);
            const int count = std::atoi(argv[3]), first = argc > 4 ? std::atoi(argv[4]) : 1;
            for (int i = first; i < first + count; ++i) {
                db.StartTransaction();
                head.Append();
                head.FieldByName("Broj")->SetAsInteger(i);
                head.Post();
                for (int k = 1; k <= 3; ++k) {
                    item.Append();
                    item.FieldByName("Broj")->SetAsInteger(i);
                    item.FieldByName("Stavka")->SetAsInteger(k);
                    item.Post();
                }
                db.Commit();
            }
            return 0;
        }
        std::string table = argv[2];
        std::string mode = argv[3];
        TTable t;
        t.SetDatabaseName(dir);
        t.SetTableName(table);
        double seconds = std::atof(argv[argc - 1]);
        if (mode == "exclusive") t.Exclusive = true;
        t.Open();
        if (mode == "edit") {
            long rid = std::atol(argv[4]);
            t.First();
            for (long i = 1; i < rid; ++i) t.Next();
            t.Edit();
        } else if (mode == "writelock") {
            t.LockTable(ltWriteLock);
        }
        std::printf("ready\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
        if (mode == "edit") t.Cancel();
        if (mode == "writelock") t.UnlockTable(ltWriteLock);
        t.Close();
    } catch (const std::exception& e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    return 0;
}
