/*
 * Turns the parameter text of a request into a map of named values. The constructor keeps the
 * addressing and runs Scan once; Value and Has then just look names up in m_values. Names are
 * upper-cased both when stored and when looked up, which is what makes the lookup independent of
 * case.
 */
#include "HostRequest.h"

#include <stdio.h>

// Changes ASCII letters only and keeps the length, so an offset found in the result also fits the
// source string. Scan depends on that.
std::string HostUpper(const std::string& s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    return r;
}

bool HostEqualNoCase(const std::string& a, const std::string& b)
{
    return HostUpper(a) == HostUpper(b);
}

std::string HostXmlEscape(const std::string& s)
{
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\'': r += "&apos;"; break;
        default: r += c;
        }
    }
    return r;
}

CHostRequest::CHostRequest(const std::string& service, const std::string& command, const std::string& type, int kind,
                           const std::string& param)
    : m_service(service), m_command(command), m_taskType(type), m_param(param), m_kind(kind)
{
    Scan();
}

// One forward pass in which a later element of the same name replaces an earlier one. For
// "<Param><TYPE>L</Type></Param>" Param is passed over, TYPE stores "L" and both closing tags are
// skipped.
void CHostRequest::Scan()
{
    const std::string& p = m_param;
    size_t i = 0;
    while ((i = p.find('<', i)) != std::string::npos) {
        size_t nameStart = i + 1;
        if (nameStart >= p.size() || p[nameStart] == '/' || p[nameStart] == '?' || p[nameStart] == '!') {
            ++i;
            continue;
        }
        size_t nameEnd = nameStart;
        while (nameEnd < p.size() && p[nameEnd] != '>' && p[nameEnd] != ' ' && p[nameEnd] != '/' &&
               p[nameEnd] != '\t')
            ++nameEnd;
        std::string name = p.substr(nameStart, nameEnd - nameStart);
        size_t close = p.find('>', nameEnd);
        if (close == std::string::npos)
            break;
        std::string inside = p.substr(nameEnd, close - nameEnd);
        if (HostEqualNoCase(name, "Pattern")) {
            // Attributes ID="..." and Data="...".
            for (const char* attr : {"ID", "Data"}) {
                std::string key = std::string(attr) + "=\"";
                // The attribute is searched in the upper-cased copy, but its value is cut from the
                // original so that it keeps its case.
                std::string upperInside = HostUpper(inside);
                size_t at = upperInside.find(HostUpper(key));
                if (at != std::string::npos) {
                    size_t start = at + key.size();
                    size_t end = inside.find('"', start);
                    if (end != std::string::npos)
                        m_values["PATTERN" + HostUpper(attr)] = inside.substr(start, end - start);
                }
            }
        } else if (inside.empty() || inside.back() != '/') {
            // The text ends at the next '<' of whatever tag, and entities in it stay undecoded.
            size_t textEnd = p.find('<', close + 1);
            std::string text = p.substr(close + 1, (textEnd == std::string::npos ? p.size() : textEnd) - close - 1);
            if (!HostEqualNoCase(name, "Param"))
                m_values[HostUpper(name)] = text;
        }
        i = close + 1;
    }
    // Set after the scan, so the task's own values win over elements of the same name.
    m_values["TASKTYPE"] = m_taskType;
    char kind[16];
    snprintf(kind, sizeof(kind), "%d", m_kind);
    m_values["KIND"] = kind;
    // The lookup creates the key, so Has("Type") is true even if both types are empty.
    if (m_values["TYPE"].empty())
        m_values["TYPE"] = m_taskType;
}

std::string CHostRequest::Value(const std::string& name) const
{
    auto it = m_values.find(HostUpper(name));
    return it == m_values.end() ? std::string() : it->second;
}

bool CHostRequest::Has(const std::string& name) const
{
    return m_values.count(HostUpper(name)) != 0;
}
