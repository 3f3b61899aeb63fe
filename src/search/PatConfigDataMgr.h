// Reads "PatConf" replies into the search configuration of one pattern kind.
#pragma once

#include <afx.h>

class CPatConfigResponse;
class CPatConfigMarket;
class CPatConfigFrequency;
class CPatConfigSubMarket;
class CXmlTreeNode;

class CPatConfigDataMgr {
public:
    CPatConfigDataMgr() = default;
    virtual ~CPatConfigDataMgr();
    CPatConfigDataMgr(const CPatConfigDataMgr&) = delete;
    CPatConfigDataMgr& operator=(const CPatConfigDataMgr&) = delete;

    // 1 when the text (local code page) is a "PatConf" reply, which then
    // becomes the response. 0 otherwise; the response held before stays.
    int ParseConfig(CString text);
    // The last reply read; null before the first. Valid until the next
    // successful ParseConfig.
    CPatConfigResponse* GetResponse() const { return m_pResponse; }

private:
    BOOL ReadReply(CXmlTreeNode& root, CPatConfigResponse& response);
    void WalkMarkets(CXmlTreeNode& node, CPatConfigResponse& response);
    void ReadField(const CXmlTreeNode& element);

    CPatConfigResponse* m_pResponse = nullptr;   // owned
    // Cursors of a parse, null outside one.
    CPatConfigMarket* m_pCurMarket = nullptr;
    CPatConfigFrequency* m_pCurFreq = nullptr;
    CPatConfigSubMarket* m_pCurSubMarket = nullptr;
};
