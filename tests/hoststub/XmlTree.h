// A parsed XML document as plain values, read with the system's MSXML, for
// checking the host's reply files.
#pragma once

#include <map>
#include <string>
#include <vector>

struct XmlNode {
    std::string name;
    std::string text;
    std::map<std::string, std::string> attrs;
    std::vector<XmlNode> children;

    const XmlNode* Child(const std::string& name) const;
    std::vector<const XmlNode*> All(const std::string& name) const;
    bool Has(const std::string& attr) const { return attrs.count(attr) != 0; }
    std::string Attr(const std::string& attr) const;
};

// Parses UTF-8 text; false (with MSXML's reason) when it is not well-formed.
bool ParseXml(const std::string& utf8, XmlNode& root, std::string* error = nullptr);
