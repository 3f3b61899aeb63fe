// Host symbol directory: what the host knows of its exchanges.
#pragma once

class CDirectory {
public:
    // The one directory of the process.
    static CDirectory* instance();

    // 0 when the exchange (a symbol's exchange code, attribute 112) is known,
    // with its quote type; otherwise nonzero and the type 0.
    int FindExchangeQuoteType(long exchange, int* type) const;

private:
    CDirectory() = default;
    CDirectory(const CDirectory&) = delete;
    CDirectory& operator=(const CDirectory&) = delete;
};
