// Requests to the pattern service: addressing (service, command, type) and
// the parameter XML of each kind of request.
#pragma once

#include <afx.h>

class CPatCmdSvcRequest {
public:
    CPatCmdSvcRequest() = default;
    virtual ~CPatCmdSvcRequest() = default;

    // Replaces the parameter text by this request's XML and returns it.
    virtual CString BuildParam();

    // "<Param><TYPE>" + type + "</Type></Param>": the tags as the service reads them.
    static CString BuildSetupParam(const CString& type);
    // A value as XML text: & < > " escaped.
    static CString EscapeXml(const CString& value);
    // "%d" and "%.2f" independent of the thread's and the runtime's locale.
    static CString FormatInt(int value);
    static CString FormatDouble2(double value);

    CString m_strService = "DIVadIzo";
    CString m_strCommand;
    CString m_strType;   // "L", "K" or "S" for a setup request; empty otherwise
    int m_nKind = 2;     // handed to the task by the generic submit only
    CString m_strParam;
};

// The parameters of one pattern search.
class CPatSearchRequest : public CPatCmdSvcRequest {
public:
    CPatSearchRequest() = default;
    CPatSearchRequest(const CPatSearchRequest& other) = default;
    CPatSearchRequest& operator=(const CPatSearchRequest& other) = default;

    CString BuildParam() override;

    void SetType(CString value) { m_strSearchType = value; }
    void SetPatternID(CString value) { m_strPatternID = value; }
    void SetPatternData(CString value) { m_strPatternData = value; }
    void SetMarket(CString value) { m_strMarket = value; }
    void SetRTExch(CString value) { m_strRTExch = value; }
    void SetSubmarkets(CString value) { m_strSubmarkets = value; }
    void SetGroup(CString value) { m_strGroup = value; }
    void SetKMatchMethod(CString value) { m_strKMatchMethod = value; }

    const CString& GetType() const { return m_strSearchType; }
    const CString& GetPatternID() const { return m_strPatternID; }
    const CString& GetPatternData() const { return m_strPatternData; }
    const CString& GetMarket() const { return m_strMarket; }
    const CString& GetRTExch() const { return m_strRTExch; }
    const CString& GetSubmarkets() const { return m_strSubmarkets; }
    const CString& GetGroup() const { return m_strGroup; }
    const CString& GetKMatchMethod() const { return m_strKMatchMethod; }

    int m_nFreq = 0;
    int m_nIntraday = 0;
    int m_nMinBar = 0;
    int m_nMaxBar = 0;
    double m_dRanking = 0.0;
    int m_nMaxCount = 0;
    int m_nMatchAdvanced = 1;
    double m_dMatchRate = 0.3;

protected:
    // "<Param><Type>...</Type>", the pattern element, market, exchange and sub-markets.
    CString BuildHead() const;
    // Frequency, intraday and the bar range.
    CString BuildBars() const;
    // Match method, ranking and the result count.
    CString BuildMatch() const;
    // The "Pattern" element: ID wins over Data; nothing when both are empty.
    CString BuildPatternElement() const;

    CString m_strSearchType;
    CString m_strPatternID;
    CString m_strPatternData;
    CString m_strMarket;
    CString m_strRTExch;
    CString m_strSubmarkets;
    CString m_strGroup;
    CString m_strKMatchMethod;
};

// A search for one symbol, for the profit statistics.
class CPatProfitSearchRequest : public CPatSearchRequest {
public:
    CString BuildParam() override;

    int m_nProfit = 1;
    CString m_strSymbol;
};
