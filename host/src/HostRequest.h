// What the host reads of a pattern-service request: the task's addressing and
// the values of the parameter text. The parameter text is read leniently
// (element names without regard to case, closing tags not checked), since
// the setup requests close their TYPE element with a differently spelled tag.
#pragma once

#include <map>
#include <string>

class CHostRequest {
public:
    CHostRequest() = default;
    CHostRequest(const std::string& service, const std::string& command, const std::string& type, int kind,
                 const std::string& param);

    const std::string& Service() const { return m_service; }
    const std::string& Command() const { return m_command; }
    const std::string& TaskType() const { return m_taskType; }
    const std::string& Param() const { return m_param; }
    int Kind() const { return m_kind; }

    // A value by name without regard to case: an element of the parameter
    // text ("Freq", "Symbol"...), "PatternID" and "PatternData" from the
    // pattern element, "TaskType" and "Kind" from the task. "Type" falls back
    // to the task's type when the parameters carry none. Empty when absent.
    std::string Value(const std::string& name) const;
    bool Has(const std::string& name) const;

private:
    void Scan();

    std::string m_service, m_command, m_taskType, m_param;
    int m_kind = 0;
    std::map<std::string, std::string> m_values;  // by upper-case name
};

std::string HostUpper(const std::string& s);
bool HostEqualNoCase(const std::string& a, const std::string& b);
// The text with &, <, >, " and ' written as XML entities.
std::string HostXmlEscape(const std::string& s);
