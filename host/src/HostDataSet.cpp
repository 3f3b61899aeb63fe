/*
 * Makes up market data for a fixed table of symbols and answers quotes, fields and bars from it.
 * The constructor has Generate build one state per symbol: closed daily bars, minute bars of the
 * last days, and the session day up to the clock. Afterwards Tick moves the prices, while Field,
 * LoadBars and Version find the same state through Find. These four hold m_lock; the private
 * helpers take no lock and rely on their caller's. Prices are whole numbers in units of the last
 * decimal, so 8.45 with two decimals is 845. Random numbers are seeded from the symbol code, not
 * from the time.
 */
#include "HostDataSet.h"

#include "HostDates.h"

#include <algorithm>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Marks "no price". With the 32-bit long of Windows this is the lowest value, which no real price
// can take, since prices are kept at one step or more.
const long kNoPrice = (long)0x80000000;

std::string Upper(const char* s)
{
    // Null becomes an empty string. Only a to z are changed, whatever the locale, so map keys and
    // looked-up codes fold the same way.
    std::string r(s ? s : "");
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    return r;
}

uint64_t HashText(const char* s)
{
    // Xor and multiply per byte, wrapping at 64 bits. The result seeds each symbol's generators,
    // so changing a constant here changes all the generated prices. The text must not be null.
    uint64_t h = 1469598103934665603ull;
    for (; *s; ++s)
        h = (h ^ (unsigned char)*s) * 1099511628211ull;
    return h;
}

long Scale(int decimals)
{
    long f = 1;
    for (int i = 0; i < decimals; ++i)
        f *= 10;
    return f;
}

long RoundTo(double price, int decimals, long step)
{
    // Rounds to whole units first, then to the nearest multiple of step: 71.234 with three
    // decimals and step 50 gives 71234, then (71234 + 25) / 50 * 50 = 71250. The result is never
    // below one step, so a price can't reach zero.
    long v = (long)floor(price * Scale(decimals) + 0.5);
    if (step > 1)
        v = (v + step / 2) / step * step;
    return v < (step > 0 ? step : 1) ? (step > 0 ? step : 1) : v;
}

HostBar Merge(const HostBar& a, const HostBar& b)
{
    // b must be the later bar: the open stays a's, while close, date and time come from b. A
    // merged bar is therefore stamped with the end of its period.
    HostBar r = a;
    r.high = std::max(a.high, b.high);
    r.low = std::min(a.low, b.low);
    r.close = b.close;
    r.volume = a.volume + b.volume;
    r.date = b.date;
    r.time = b.time;
    return r;
}

long KeyMinutes(const HostBar& b, int n)
{
    // Bars with equal keys fall into one group. With n = 5 the minute indexes 0 to 4 give 0 and
    // index 5 gives 1; the day times 1000 keeps equal groups of different days apart. A time
    // without an index counts as the first minute.
    int index = HostDates::MinuteIndexOfEnd(b.time);
    return (long)(HostDates::ToDays(b.date) * 1000 + (index < 0 ? 0 : index) / n);
}
long KeyDay(const HostBar& b, int) { return b.date; }
long KeyWeek(const HostBar& b, int)
{
    // The day number of the week's first day. Working on day numbers rather than dates keeps a
    // week whole across the end of a month or year.
    long days = HostDates::ToDays(b.date);
    return days - HostDates::Weekday(b.date);
}
long KeyMonth(const HostBar& b, int months)
{
    // Numbers the period within the year: 20240515 with months = 3 gives (5 - 1) / 3 = 1 and the
    // key 202401; months = 1 gives one key per month, 6 one per half-year.
    long year = b.date / 10000, month = b.date / 100 % 100;
    return year * 100 + (month - 1) / months;
}
long KeyYear(const HostBar& b, int) { return b.date / 10000; }

} // namespace

uint64_t CHostRandom::Next()
{
    // xorshift64*
    m_state ^= m_state >> 12;
    // The order of the three shifts is part of the sequence. The state must not be zero, because
    // shifts and xors would keep it zero for good.
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 2685821657736338717ull;
}

double CHostRandom::Uniform()
{
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd: the
    // result is at least 0 and always below 1.
    return (double)(Next() >> 11) / 9007199254740992.0;
}

double CHostRandom::Normal()
{
    // Box-Muller: two uniform draws make one normal value. Each call uses up exactly two numbers,
    // so an added or removed call shifts everything drawn after it from the same generator.
    double u1 = Uniform(), u2 = Uniform();
    if (u1 < 1e-12)
        u1 = 1e-12;
    // The floor on u1 keeps log away from zero and limits the result to about 7.43 either way.
    return sqrt(-2.0 * log(u1)) * cos(6.283185307179586 * u2);
}

std::vector<HostBar> AggregateBars(const std::vector<HostBar>& bars, long (*key)(const HostBar&, int), int arg)
{
    // Compares each key with the previous bar's only, so the bars must come in time order; a key
    // that returns later starts a new bar. The test for an empty result is needed because a first
    // key could equal the initial 0.
    std::vector<HostBar> out;
    long current = 0;
    for (const HostBar& b : bars) {
        long k = key(b, arg);
        if (!out.empty() && k == current)
            out.back() = Merge(out.back(), b);
        else
            out.push_back(b);
        current = k;
    }
    return out;
}

const std::vector<HostExchange>& CHostDataSet::Exchanges()
{
    // Built once and never changed, so the pointers FindExchange hands out stay valid.
    static const std::vector<HostExchange> exchanges = {
        {"SH", 101, 0, "Shanghai"},
        {"SZ", 102, 0, "Shenzhen"},
        {"HK", 201, 15, "Hong Kong"},
        {"US", 301, 1440, "New York"},
    };
    return exchanges;
}

const std::vector<HostSymbolDef>& CHostDataSet::Symbols()
{
    // Each State keeps a pointer into this table, so it must not change at run time. The last
    // number of a row is the price step in units of the last decimal: 50 with three decimals means
    // steps of 0.050. The one before it is the daily limit as a fraction, 0 for none. Status 49
    // stops all trading in Generate and Tick; 50 doesn't.
    static const std::vector<HostSymbolDef> symbols = {
        // A-shares: market 1, two decimals, lots of 100, a daily limit.
        {"600100.SH", "600100", "Harbor Bank", "SH", 1, 0, 2, 100, 8.45, 0.016, 420000, 0, 0.10, 1},
        {"600210.SH", "600210", "Eastern Steel", "SH", 1, 0, 2, 100, 4.12, 0.021, 380000, 0, 0.10, 1},
        {"600330.SH", "600330", "Golden River Energy", "SH", 1, 0, 2, 100, 15.80, 0.019, 260000, 0, 0.10, 1},
        {"600450.SH", "600450", "Summit Software", "SH", 1, 0, 2, 100, 42.30, 0.026, 150000, 0, 0.10, 1},
        {"600580.SH", "600580", "Jade Consumer", "SH", 1, 0, 2, 100, 27.60, 0.018, 90000, 49, 0.10, 1},
        {"601120.SH", "601120", "Northern Rail", "SH", 1, 0, 2, 100, 6.75, 0.015, 510000, 0, 0.10, 1},
        {"000150.SZ", "000150", "Lotus Pharma", "SZ", 1, 0, 2, 100, 33.10, 0.022, 170000, 0, 0.10, 1},
        {"000260.SZ", "000260", "Pearl Electric", "SZ", 1, 0, 2, 100, 18.25, 0.020, 230000, 0, 0.10, 1},
        {"002370.SZ", "002370", "Willow Foods", "SZ", 1, 0, 2, 100, 12.40, 0.017, 140000, 0, 0.10, 1},
        {"300410.SZ", "300410", "Nova Semiconductor", "SZ", 1, 0, 2, 100, 88.50, 0.032, 120000, 0, 0.20, 1},
        {"300520.SZ", "300520", "Crane Robotics", "SZ", 1, 0, 2, 100, 56.20, 0.030, 80000, 50, 0.20, 1},
        // Indices: market 2, volumes in shares.
        {"000001.SH", "000001", "Coastal Composite", "SH", 2, 0, 2, 1, 3150.00, 0.011, 3.2e10, 0, 0, 1},
        {"000300.SH", "000300", "Blue Chip 300", "SH", 2, 0, 2, 1, 3800.00, 0.012, 1.4e10, 0, 0, 1},
        {"399001.SZ", "399001", "Southern Component", "SZ", 2, 0, 2, 1, 10250.00, 0.013, 3.8e10, 0, 0, 1},
        // Hong Kong: market 6, three decimals, board lots, no limit, delayed quotes.
        {"00070.HK", "00070", "Kowloon Land", "HK", 6, 0, 3, 1000, 38.550, 0.018, 9000, 0, 0, 10},
        {"00130.HK", "00130", "Victoria Telecom", "HK", 6, 0, 3, 500, 12.480, 0.016, 26000, 0, 0, 10},
        {"00288.HK", "00288", "Peak Insurance", "HK", 6, 0, 3, 200, 71.200, 0.020, 18000, 0, 0, 50},
        {"00950.HK", "00950", "Harbourfront Retail", "HK", 6, 0, 3, 2000, 5.630, 0.024, 12000, 0, 0, 10},
        // US: market 9, end-of-day quotes.
        {"ACME.US", "ACME", "Acme Industries", "US", 9, 0, 2, 1, 120.50, 0.017, 2.1e6, 0, 0, 1},
        {"ORBT.US", "ORBT", "Orbit Networks", "US", 9, 0, 2, 1, 64.10, 0.027, 3.4e6, 0, 0, 1},
    };
    return symbols;
}

const HostSymbolDef* CHostDataSet::FindSymbol(const char* code)
{
    // Ignores case. Null turns into an empty key, which matches no row.
    std::string key = Upper(code);
    for (const HostSymbolDef& def : Symbols())
        if (Upper(def.code) == key)
            return &def;
    return nullptr;
}

std::string CHostDataSet::ServiceCode(const HostSymbolDef& def)
{
    // Puts the exchange in front of the shown code: 600100.SH becomes SH600100.
    return std::string(def.exchange) + def.shown;
}

const HostSymbolDef* CHostDataSet::FindServiceSymbol(const char* code)
{
    std::string key = Upper(code);
    for (const HostSymbolDef& def : Symbols())
        if (Upper(ServiceCode(def).c_str()) == key)
            return &def;
    return nullptr;
}

const HostExchange* CHostDataSet::FindExchange(const char* codeOrNumber)
{
    // Turned away first, because strtol would leave end at the terminator of an empty text and
    // make it pass for the number 0.
    if (!codeOrNumber || !*codeOrNumber)
        return nullptr;
    std::string key = Upper(codeOrNumber);
    char* end = nullptr;
    long number = strtol(codeOrNumber, &end, 10);
    // A number counts only when the whole text was read: "101" finds SH, "101x" is compared as a
    // code only.
    bool numeric = end && *end == 0;
    for (const HostExchange& e : Exchanges())
        if (Upper(e.code) == key || (numeric && e.number == number))
            return &e;
    return nullptr;
}

CHostDataSet::CHostDataSet()
{
    // Generate reads m_clock, so the clock must have its starting value before this body runs. The
    // keys are upper case, as Find expects.
    for (const HostSymbolDef& def : Symbols()) {
        State& s = m_states[Upper(def.code)];
        s.def = &def;
        Generate(s);
    }
}

void CHostDataSet::Generate(State& s)
{
    const HostSymbolDef& d = *s.def;
    CHostRandom rnd(HashText(d.code));
    // Ticks draw from a generator of their own, so the generated history doesn't depend on how
    // many ticks follow.
    s.live = CHostRandom(HashText(d.code) ^ 0x9E3779B97F4A7C15ull);
    long scale = Scale(d.decimals);

    // Closed days: a mean-reverting walk around the base price.
    std::vector<long> days;
    // The session day itself is left out; its bars are made at the end and by Tick.
    for (long day = kFirstDay; day < kSessionDay; day = HostDates::NextTradingDay(day))
        days.push_back(day);
    double price = d.basePrice;
    double prevClose = price;
    for (long day : days) {
        // Pulls the price back to its base: at half the base price the drift is 0.004 * ln 2,
        // about +0.28% a day, and above the base it turns negative.
        double drift = 0.004 * log(d.basePrice / price);
        double gap = rnd.Normal() * d.volatility * 0.3;
        double ret = drift + rnd.Normal() * d.volatility;
        if (d.limit > 0) {
            // Stops just inside the limit: with 0.10 a day moves at most 9.8% and opens at most 5%
            // away from the previous close.
            ret = std::max(-d.limit * 0.98, std::min(d.limit * 0.98, ret));
            gap = std::max(-d.limit * 0.5, std::min(d.limit * 0.5, gap));
        }
        double open = prevClose * (1 + gap);
        double close = prevClose * (1 + ret);
        double high = std::max(open, close) * (1 + fabs(rnd.Normal()) * d.volatility * 0.4);
        double low = std::min(open, close) * (1 - fabs(rnd.Normal()) * d.volatility * 0.4);
        if (d.limit > 0) {
            high = std::min(high, prevClose * (1 + d.limit));
            low = std::max(low, prevClose * (1 - d.limit));
        }
        HostBar b;
        b.date = day;
        b.time = 150000;
        b.open = RoundTo(open, d.decimals, d.spread);
        b.close = RoundTo(close, d.decimals, d.spread);
        // High and low are rounded apart from open and close and could end up inside them;
        // comparing again keeps low <= open, close <= high.
        b.high = std::max(RoundTo(high, d.decimals, d.spread), std::max(b.open, b.close));
        b.low = std::min(RoundTo(low, d.decimals, d.spread), std::min(b.open, b.close));
        // Large moves bring volume: a return of 5% either way multiplies it by 1.4. The exp factor
        // is always positive.
        b.volume = floor(d.baseVolume * exp(0.35 * rnd.Normal()) * (1 + 8 * fabs(ret)));
        s.daily.push_back(b);
        // Goes on from the rounded close, so the next day's changes and limits refer to the price
        // that was stored.
        prevClose = (double)b.close / scale;
        price = prevClose;
    }

    // Minute bars of the last closed days: a path from the day's open to its
    // close; the day's high, low and volume are taken from the path.
    size_t first = s.daily.size() - (kIntradayDays - 1);
    for (size_t i = first; i < s.daily.size(); ++i) {
        HostBar& day = s.daily[i];
        double o = day.open, c = day.close;
        std::vector<double> walk(HostDates::kSessionMinutes + 1, 0.0);
        for (size_t k = 1; k < walk.size(); ++k)
            walk[k] = walk[k - 1] + rnd.Normal();
        // Size of the wiggle, in price units: a range of 40 with a step of 1 gives 8.2, which is a
        // quarter of that, 2.05, per unit of the walk.
        double amplitude = (day.high - day.low) * 0.18 + (double)d.spread;
        double end = walk.back();
        std::vector<long> path(walk.size());
        for (size_t k = 0; k < walk.size(); ++k) {
            double t = (double)k / (walk.size() - 1);
            // A straight line from open to close plus the walk with its own trend removed. The
            // walk's part is zero at t = 0 and t = 1, so the path meets both ends.
            double v = o + (c - o) * t + (walk[k] - end * t) * amplitude / 4.0;
            long p = (long)floor(v + 0.5);
            if (d.spread > 1)
                p = (p + d.spread / 2) / d.spread * d.spread;
            if (i > 0 && d.limit > 0) {
                // The limits of a day are taken from the close of the day before. This loop
                // rewrites only high, low and volume, so that close is still the original one.
                long ref = s.daily[i - 1].close;
                p = std::max(p, (long)floor(ref * (1 - d.limit) + 0.5));
                p = std::min(p, (long)floor(ref * (1 + d.limit) + 0.5));
            }
            path[k] = std::max(p, d.spread > 0 ? d.spread : 1L);
        }
        // Rounding and limits may have moved the ends; setting them makes the first minute open
        // and the last minute close at the daily bar's prices.
        path.front() = day.open;
        path.back() = day.close;
        double total = 0;
        std::vector<double> weights(HostDates::kSessionMinutes);
        for (int k = 0; k < HostDates::kSessionMinutes; ++k) {
            double x = (k < 120 ? k : k - 120) / 120.0;
            // Volume is heavy at both ends of each 120-minute half and light in between: the base
            // weight is 1.9 at x = 0 and 0.7 at x = 0.5, times a random 0.6 to 1.4.
            weights[k] = (1.6 - 1.2 * x * (1 - x) * 4 + 0.3) * (0.6 + 0.8 * rnd.Uniform());
            total += weights[k];
        }
        // Start values that the first minute replaces. High and low are rebuilt from the minutes
        // so that daily and minute bars agree.
        day.high = 0;
        day.low = 0x7FFFFFFF;
        double volume = 0;
        for (int k = 0; k < HostDates::kSessionMinutes; ++k) {
            HostBar m;
            m.date = day.date;
            m.time = HostDates::MinuteEndTime(k);
            m.open = path[k];
            m.close = path[k + 1];
            m.high = std::max(m.open, m.close);
            m.low = std::min(m.open, m.close);
            m.volume = floor(day.volume * weights[k] / total);
            volume += m.volume;
            day.high = std::max(day.high, m.high);
            day.low = std::min(day.low, m.low);
            s.minutes.push_back(m);
        }
        // The sum of the rounded-down minute volumes replaces the old figure, so the day equals
        // its minutes exactly.
        day.volume = volume;
    }

    // Must be set before the first Clamp below, which takes the day's limits from it.
    s.prevClose = s.daily.back().close;
    s.last = s.prevLast = s.prevClose;
    if (d.status == 49)
        return;  // suspended: no trade on the session day

    // The session day up to the clock: the first half hour already traded.
    long open = Clamp(s, RoundTo((double)s.prevClose / scale * (1 + rnd.Normal() * d.volatility * 0.3), d.decimals,
                                 d.spread));
    s.last = s.prevLast = open;
    // Makes bars only for minutes that are over; the running minute gets its bar from Tick.
    int traded = HostDates::MinuteAt(m_clock);
    for (int k = 0; k < traded && k < HostDates::kSessionMinutes; ++k) {
        HostBar m;
        m.date = kSessionDay;
        m.time = HostDates::MinuteEndTime(k);
        m.open = s.last;
        long p = s.last;
        m.high = m.low = p;
        // Four small steps make up a minute, each held to the price step and limits; high and low
        // are the extremes of these points and the open.
        for (int t = 0; t < 4; ++t) {
            p = Clamp(s, p + (long)floor(p * d.volatility * 0.05 * rnd.Normal() + 0.5));
            m.high = std::max(m.high, p);
            m.low = std::min(m.low, p);
        }
        m.close = p;
        // 0.75 to 2.25 times an even share of the day: a base of 420000 is 1750 a minute, which
        // gives 1312 to 3937.
        m.volume = floor(d.baseVolume / 240.0 * (0.5 + rnd.Uniform()) * 1.5);
        s.dayVolume += m.volume;
        // Valued at the minute's closing price, in price units; QuoteField divides it by dayVolume
        // for the average price.
        s.turnover += m.volume * (double)p;
        s.prevLast = s.last;
        s.last = p;
        s.today.push_back(m);
    }
}

// A symbol is known by its host code or by the code the pattern service uses.
const CHostDataSet::State* CHostDataSet::Find(const char* symbol) const
{
    // Returns a pointer into m_states, or null when neither code matches. It points at live data
    // that Tick changes, so use it only while holding m_lock.
    auto it = m_states.find(Upper(symbol));
    if (it == m_states.end()) {
        const HostSymbolDef* def = FindServiceSymbol(symbol);
        if (def)
            it = m_states.find(Upper(def->code));
    }
    return it == m_states.end() ? nullptr : &it->second;
}

long CHostDataSet::LimitUp(const State& s) const
{
    // A previous close of 1000 with a limit of 0.10 gives 1100 here and 900 in LimitDown. Both
    // give kNoPrice for a symbol without a limit, so test for that before calculating with them.
    return s.def->limit > 0 ? (long)floor(s.prevClose * (1 + s.def->limit) + 0.5) : kNoPrice;
}

long CHostDataSet::LimitDown(const State& s) const
{
    return s.def->limit > 0 ? (long)floor(s.prevClose * (1 - s.def->limit) + 0.5) : kNoPrice;
}

long CHostDataSet::Clamp(const State& s, long price) const
{
    // Rounds to the nearest step, then applies the limits, then the minimum of one step. With a
    // step of 10, 38556 becomes 38560. The limits are tested first because kNoPrice would
    // otherwise be used as a bound.
    long step = s.def->spread > 0 ? s.def->spread : 1;
    if (step > 1)
        price = (price + step / 2) / step * step;
    if (s.def->limit > 0) {
        price = std::min(price, LimitUp(s));
        price = std::max(price, LimitDown(s));
    }
    return std::max(price, step);
}

HostBar CHostDataSet::TodayBar(const State& s) const
{
    // Call it only when s.today has bars, since the open is taken from the first one. Volume is
    // summed from the minutes, and the close is the last price.
    HostBar b;
    b.date = kSessionDay;
    b.time = s.today.empty() ? 0 : s.today.back().time;
    b.open = s.today.front().open;
    b.high = b.low = b.open;
    b.close = s.last;
    b.volume = 0;
    for (const HostBar& m : s.today) {
        b.high = std::max(b.high, m.high);
        b.low = std::min(b.low, m.low);
        b.volume += m.volume;
    }
    return b;
}

bool CHostDataSet::QuoteField(const State& s, int field, long* out) const
{
    // Returns false and leaves *out alone for an unknown field. Before the first trade, open, high
    // and low are kNoPrice, while the last price is still the previous close.
    bool traded = !s.today.empty();
    switch (field) {
    case 5: *out = s.def->status; return true;
    case 6: *out = s.prevClose; return true;
    case 7: *out = traded ? s.today.front().open : kNoPrice; return true;
    case 8: *out = traded ? TodayBar(s).high : kNoPrice; return true;
    case 9: *out = traded ? TodayBar(s).low : kNoPrice; return true;
    case 10: *out = LimitUp(s); return true;
    case 11: *out = LimitDown(s); return true;
    case 13: *out = (long)s.daily.back().volume; return true;
    case 48: *out = s.last; return true;
    // Average price of the day; the test avoids dividing by zero before any volume. This 49 is a
    // field number and has nothing to do with status 49.
    case 49: *out = s.dayVolume > 0 ? (long)floor(s.turnover / s.dayVolume + 0.5) : s.prevClose; return true;
    case 82: *out = s.prevLast; return true;
    case 128: *out = s.def->lotSize > 1 ? s.def->lotSize : 1; return true;
    case 714: *out = 0; return true;
    case 1001: *out = 0; return true;
    default: return false;
    }
}

bool CHostDataSet::LiveBarItem(const State& s, int item, int freq, long* out) const
{
    // Bars are live at the intraday and real-time day, week and month frequencies.
    if (freq < 1 || freq > 10 || item < 1 || item > 4)
        return false;
    const HostBar* newest = !s.today.empty() ? &s.today.back() : nullptr;
    long date = newest ? newest->date : s.daily.back().date;
    // Frequencies up to 7 are intraday and carry a time; the day, week and month ones give 0.
    // Without a bar today, the intraday answer is the last closed day's end, 150000.
    long time = newest ? (freq <= 7 ? newest->time : 0) : (freq <= 7 ? 150000 : 0);
    if (!newest && freq <= 7)
        date = s.minutes.empty() ? date : s.minutes.back().date;
    switch (item) {
    case 1: *out = date; break;
    case 2: *out = time; break;
    // The session the newest bar belongs to, and the day of the reference close:
    // they differ while the newest bar is the session day's.
    case 3: *out = date; break;
    default: *out = s.daily.back().date; break;
    }
    return true;
}

bool CHostDataSet::Field(const char* symbol, int kind, int field, int a, int b, HostFieldValue* out) const
{
    // Tested before locking. An unknown symbol also leaves *out as it was; once the symbol is
    // found, *out is cleared, so an unsupported field returns false with empty values.
    if (!out)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    const State* s = Find(symbol);
    if (!s)
        return false;
    const HostSymbolDef& d = *s->def;
    out->number = 0;
    out->real = 0;
    out->text[0] = 0;
    switch (kind) {
    case HOST_FIELD_QUOTE:
    case HOST_FIELD_PRICE:
        return QuoteField(*s, field, &out->number);
    case HOST_FIELD_VOLUME:
        if (field != 52)
            return false;
        out->real = s->dayVolume;
        return true;
    case HOST_FIELD_ATTR: {
        const HostExchange* e = FindExchange(d.exchange);
        if (field == 110) out->number = d.market;
        else if (field == 111) out->number = d.subType;
        else if (field == 112) out->number = e ? e->number : 0;
        else return false;
        return true;
    }
    case HOST_FIELD_ATTRTEXT: {
        // Here a picks the form of the code: -1 gives 600100.SH, 7 gives 600100 and 8 gives
        // SH600100.
        std::string text;
        if (field == 1 && a == -1) text = d.code;
        else if (field == 1 && a == 7) text = d.shown;
        else if (field == 1 && a == 8) text = ServiceCode(d);
        else if (field == 2 && a == -1) text = d.name;
        else return false;
        // Cuts a text that is too long and always ends it with a zero.
        snprintf(out->text, sizeof(out->text), "%s", text.c_str());
        return true;
    }
    case HOST_FIELD_DECIMALS: out->number = d.decimals; return true;
    case HOST_FIELD_SPREAD: out->number = d.spread; return true;
    case HOST_FIELD_LOTSIZE: out->number = d.lotSize; return true;
    case HOST_FIELD_TFXM: out->number = 0; return true;
    case HOST_FIELD_VERSION: out->number = s->version; return true;
    case HOST_FIELD_UNITCODE: out->number = 0; return true;
    // For this kind, field is the item and a the frequency.
    case HOST_FIELD_KDATA: return LiveBarItem(*s, field, a, &out->number);
    default: return false;
    }
}

bool CHostDataSet::LoadBars(const char* symbol, int freq, std::vector<HostBar>& bars, double* value) const
{
    // Minutes per bar, indexed by freq 1 to 7; entry 0 only fills the place. The result is cleared
    // before any check, so a failed call leaves no old bars behind.
    static const int kMinutes[8] = {0, 1, 5, 10, 15, 30, 60, 120};
    bars.clear();
    if (freq < 1 || freq > 16)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    const State* s = Find(symbol);
    if (!s)
        return false;
    if (value)
        *value = s->dayVolume;
    if (freq <= 7) {
        std::vector<HostBar> minutes = s->minutes;
        // The session day goes last to keep the time order that AggregateBars needs.
        minutes.insert(minutes.end(), s->today.begin(), s->today.end());
        bars = freq == 1 ? minutes : AggregateBars(minutes, KeyMinutes, kMinutes[freq]);
        return true;
    }
    // Works on a copy: today's unfinished bar is added for this answer only, and s.daily keeps
    // just closed days.
    std::vector<HostBar> daily = s->daily;
    if (!s->today.empty())
        daily.push_back(TodayBar(*s));
    // Frequencies 8 to 10 and 11 to 13 give the same day, week and month bars; 14 is quarters, 15
    // half-years, and 16 reaches the default and gives years.
    switch (freq) {
    case 8: case 11: bars = daily; break;
    case 9: case 12: bars = AggregateBars(daily, KeyWeek, 0); break;
    case 10: case 13: bars = AggregateBars(daily, KeyMonth, 1); break;
    case 14: bars = AggregateBars(daily, KeyMonth, 3); break;
    case 15: bars = AggregateBars(daily, KeyMonth, 6); break;
    default: bars = AggregateBars(daily, KeyYear, 0); break;
    }
    (void)KeyDay;
    return true;
}

long CHostDataSet::Clock() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_clock;
}

void CHostDataSet::SetClock(long hhmmss)
{
    // Only sets the time. Minutes skipped over are filled in by the next Tick that picks the
    // symbol.
    std::lock_guard<std::mutex> guard(m_lock);
    m_clock = hhmmss;
}

long CHostDataSet::Version(const char* symbol) const
{
    // Goes up by one with each tick of the symbol, so a changed value means new data. An unknown
    // symbol gives 0.
    std::lock_guard<std::mutex> guard(m_lock);
    const State* s = Find(symbol);
    return s ? s->version : 0;
}

std::vector<CHostDataSet::TickEvent> CHostDataSet::Tick(double chance)
{
    // The events are collected under the lock and returned, so the caller can handle them after it
    // is released and call the other methods freely.
    std::vector<TickEvent> events;
    std::lock_guard<std::mutex> guard(m_lock);
    // Reads m_clock directly, because Clock would lock m_lock again and std::mutex isn't
    // recursive. Outside the session's minutes nothing moves.
    int minute = HostDates::MinuteAt(m_clock);
    if (minute < 0 || minute >= HostDates::kSessionMinutes)
        return events;
    for (auto& entry : m_states) {
        State& s = entry.second;
        const HostSymbolDef& d = *s.def;
        // A chance of 0 moves nothing and 1 moves every symbol that isn't suspended, as Uniform
        // stays below 1.
        if (d.status == 49 || s.live.Uniform() >= chance)
            continue;
        // A step is about 4% of the daily volatility: 4230 at 0.026 moves by some 4.4 units. A
        // move under half the price step is rounded away by Clamp, but still counts as a tick.
        long step = (long)floor(s.last * d.volatility * 0.04 * s.live.Normal() + 0.5);
        long price = Clamp(s, s.last + step);
        // The + 1 keeps each tick's volume above zero: a base of 9000 gives 3.125 a tick, which
        // times 0.2 would round down to 0.
        double volume = floor(d.baseVolume / 240.0 / 12.0 * (0.2 + 1.6 * s.live.Uniform())) + 1;
        bool newMinute = false;
        // Fills up to the running minute: with 30 bars and minute 33 it adds four, of which the
        // first three stay flat at the last price with no volume. Positions in s.today must match
        // minute indexes.
        while ((int)s.today.size() <= minute) {
            HostBar m;
            m.date = kSessionDay;
            m.time = HostDates::MinuteEndTime((int)s.today.size());
            m.open = m.high = m.low = m.close = s.last;
            m.volume = 0;
            s.today.push_back(m);
            newMinute = true;
        }
        // Taken only after the loop, since push_back may move the bars and leave an earlier
        // reference dangling.
        HostBar& bar = s.today[minute];
        bar.close = price;
        bar.high = std::max(bar.high, price);
        bar.low = std::min(bar.low, price);
        bar.volume += volume;
        s.dayVolume += volume;
        s.turnover += volume * (double)price;
        // Save the old price before it is overwritten; quote field 82 reports it.
        s.prevLast = s.last;
        s.last = price;
        ++s.version;
        TickEvent e;
        e.symbol = d.code;
        e.tick.date = kSessionDay;
        e.tick.time = m_clock;
        e.tick.price = price;
        e.tick.volume = volume;
        // The serial is the version just raised, so ticks of one symbol carry rising numbers; each
        // symbol counts for itself.
        e.tick.serial = s.version;
        e.newMinute = newMinute;
        events.push_back(e);
    }
    return events;
}
