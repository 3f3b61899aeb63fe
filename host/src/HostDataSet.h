// The host's market: exchanges, symbols, their price history at every bar
// frequency and the live quotes of the session day. Prices are longs scaled
// by ten to the power of the symbol's decimals; volumes are in the symbol's
// trading units (lots) for stocks and in shares for indices.
// Thread-safe: the quote feed writes while the module reads.
#pragma once

#include <HostBridge.h>
#include <VXService.h>

#include <map>
#include <mutex>
#include <stdint.h>
#include <string>
#include <vector>

struct HostExchange {
    const char* code;   // the text code the settings and the service speak ("SH")
    long number;        // attribute 112 of its symbols
    int quoteType;      // the symbol directory's quote type: 0 real time, 15 delayed, 1440 end of day
    const char* name;
};

struct HostSymbolDef {
    const char* code;       // the code the host and the pool key on ("600100.SH")
    const char* shown;      // the code shown to the user ("600100")
    const char* name;
    const char* exchange;   // HostExchange::code
    int market;             // attribute 110
    int subType;            // attribute 111
    int decimals;
    long lotSize;           // trading unit
    double basePrice;
    double volatility;      // daily
    double baseVolume;      // per day, in volume units
    int status;             // quote field 5: 0 trading, 49 suspended, 50 under warning
    double limit;           // daily price limit as a fraction; 0 none
    long spread;            // minimum price step, scaled
};

// A small deterministic random source.
class CHostRandom {
public:
    explicit CHostRandom(uint64_t seed = 1) : m_state(seed ? seed : 1) {}
    uint64_t Next();
    double Uniform();  // [0, 1)
    double Normal();

private:
    uint64_t m_state;
};

class CHostDataSet {
public:
    static constexpr long kFirstDay = 20160104;
    static constexpr long kSessionDay = 20241231;
    // Trading days, the session day included, that have minute bars.
    static constexpr int kIntradayDays = 10;

    CHostDataSet();

    static const std::vector<HostExchange>& Exchanges();
    static const std::vector<HostSymbolDef>& Symbols();
    // By host code, without regard to case; null when unknown.
    static const HostSymbolDef* FindSymbol(const char* code);
    // By the pattern service's code ("SH600100"), without regard to case.
    static const HostSymbolDef* FindServiceSymbol(const char* code);
    // By text code or by number written in decimal; null when unknown.
    static const HostExchange* FindExchange(const char* codeOrNumber);
    static std::string ServiceCode(const HostSymbolDef& def);

    // One field as HostSymbolField answers it; false when the symbol or field is unknown.
    bool Field(const char* symbol, int kind, int field, int a, int b, HostFieldValue* out) const;
    // The symbol's bars at a frequency (1 .. 16), oldest first; false for an unknown
    // symbol or frequency. value: the loader's second output, the day's volume.
    bool LoadBars(const char* symbol, int freq, std::vector<HostBar>& bars, double* value) const;

    // The session clock (hhmmss); ticks move prices only while the session is open.
    long Clock() const;
    void SetClock(long hhmmss);

    struct TickEvent {
        std::string symbol;
        VXService::RTDataArgs tick;
        bool newMinute;
    };
    // One round of trades at the current clock: each trading symbol moves with
    // the given chance. The symbols that changed.
    std::vector<TickEvent> Tick(double chance = 0.5);

    // Changes whenever the symbol's quote changes.
    long Version(const char* symbol) const;

private:
    struct State {
        const HostSymbolDef* def = nullptr;
        std::vector<HostBar> daily;       // closed days before the session day
        std::vector<HostBar> minutes;     // minute bars of the closed intraday days
        std::vector<HostBar> today;       // minute bars of the session day so far
        long prevClose = 0;
        long last = 0;
        long prevLast = 0;
        double dayVolume = 0;
        double turnover = 0;              // sum of price x volume, for the average price
        long version = 1;
        CHostRandom live;
    };

    void Generate(State& s);
    const State* Find(const char* symbol) const;
    long LimitUp(const State& s) const;
    long LimitDown(const State& s) const;
    long Clamp(const State& s, long price) const;
    HostBar TodayBar(const State& s) const;
    bool QuoteField(const State& s, int field, long* out) const;
    // HOST_FIELD_KDATA: item 1 date, 2 time, 3 session date, 4 trade date of the newest live bar.
    bool LiveBarItem(const State& s, int item, int freq, long* out) const;

    mutable std::mutex m_lock;
    std::map<std::string, State> m_states;  // by upper-case code
    long m_clock = 100000;
};

// Aggregates bars by key (bars with equal keys in a row make one bar).
std::vector<HostBar> AggregateBars(const std::vector<HostBar>& bars, long (*key)(const HostBar&, int), int arg);
