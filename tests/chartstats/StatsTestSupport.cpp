#include "StatsTestSupport.h"

#include "PatProfitData.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace statstest {

std::string HostReply(const char* file, const char* kind)
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder = folder.substr(0, folder.rfind('\\'));
    std::ifstream in(folder + "\\hostdata\\" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string reply = text.str();
    const std::string type = "${Type}";
    for (size_t at = reply.find(type); at != std::string::npos; at = reply.find(type))
        reply.replace(at, type.size(), kind);
    return reply;
}

void LoadHostReply(CPatProfitData& model, const char* file, const char* kind)
{
    model.SetReply(HostReply(file, kind).c_str());
}

std::string Reply(const std::string& matches, const std::string& groups)
{
    return "<Result><Process Num=\"1\" Total=\"1\"/><Type>K</Type><Matches>" + matches + "</Matches><Sums>" +
           groups + "</Sums></Result>";
}

} // namespace statstest
