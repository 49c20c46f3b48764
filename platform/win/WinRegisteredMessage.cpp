// RegisterWindowMessage: the process-wide table of registered message names.

#include "platform/win/WinRegisteredMessage.h"

#include <map>
#include <mutex>
#include <string>

// Finds the name in a locked table, or adds it with the next free id.
UINT RegisterWindowMessage(LPCSTR name)
{
    static std::mutex lock;
    static std::map<std::string, UINT> ids;
    if (!name || !*name) return 0;
    const std::lock_guard<std::mutex> guard(lock);
    if (const auto found = ids.find(name); found != ids.end()) return found->second;
    // Entries are never erased, so the table's size gives an unused id: the third name gets
    // 0xC002.
    const UINT id = 0xC000 + UINT(ids.size());
    if (id > 0xFFFF) return 0;
    ids.emplace(name, id);
    return id;
}
