// The model of the latest "PatProfit" reply.
#pragma once

#include <afx.h>

class CPatProfitData {
public:
    CPatProfitData() = default;
    virtual ~CPatProfitData() = default;

    // Takes a new reply text.
    void SetReply(const CString& reply) { m_strReply = reply; }
    const CString& GetReply() const { return m_strReply; }

private:
    CString m_strReply;
};
