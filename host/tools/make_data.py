#!/usr/bin/env python3
"""Writes the stand-in pattern service's reply files into host/data.

The files are part of the repository; run this only to change the data set.
The symbols and trading calendar here follow the host's embedded data set
(host/src/HostDataSet.cpp); host_service_tests checks that they agree.
"""
import datetime
import os
import random
from xml.sax.saxutils import escape, quoteattr

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
FIRST_DAY = datetime.date(2016, 1, 4)
SESSION_DAY = datetime.date(2024, 12, 31)

SYMBOLS = {
    "CNA": ["600100.SH", "600210.SH", "600330.SH", "600450.SH", "600580.SH", "601120.SH",
            "000150.SZ", "000260.SZ", "002370.SZ", "300410.SZ", "300520.SZ"],
    "IDX": ["000001.SH", "000300.SH", "399001.SZ"],
    "HKM": ["00070.HK", "00130.HK", "00288.HK", "00950.HK"],
}


def trading_days():
    d, out = FIRST_DAY, []
    while d <= SESSION_DAY:
        if d.weekday() < 5 and (d.month, d.day) not in ((1, 1), (12, 25)):
            out.append(d)
        d += datetime.timedelta(days=1)
    return out


DAYS = trading_days()
INTRADAY_DAYS = DAYS[-10:]


def ymd(d):
    return d.strftime("%Y%m%d")


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def header():
    # The module converts replies to the local code page before it parses
    # them, so a reply names no encoding of its own.
    return ""


# --- PatConf ------------------------------------------------------------------

def freq(ftype, name, default=0, req=0):
    return '      <Freq Type="%d" Default="%d" ReqType="%d">%s</Freq>\n' % (ftype, default, req, name)


def market(mid, name, exch, rtexch, intraday, freqs, subs):
    s = "    <Market>\n"
    s += "      <ID>%s</ID>\n      <Name>%s</Name>\n" % (mid, escape(name))
    s += "      <RequiredExch>%s</RequiredExch>\n      <RequiredRTExch>%s</RequiredRTExch>\n" % (exch, rtexch)
    if intraday is not None:
        s += "      <Intraday>%d</Intraday>\n" % intraday
    s += "".join(freqs)
    for sub_type, sub_name in subs:
        s += '      <Submarket Type="%s">%s</Submarket>\n' % (sub_type, escape(sub_name))
    return s + "    </Market>\n"


def pat_conf(kind):
    days = [freq(8, "Day", 1, 11), freq(9, "Week", 0, 12), freq(10, "Month", 0, 13)]
    intraday = [freq(4, "15 Minutes"), freq(6, "60 Minutes")] if kind == "K" else []
    cna_subs = [("SHM", "Shanghai"), ("SZM", "Shenzhen"), ("GEM", "Growth")]
    markets = market("CNA", "A-Shares", "SH,SZ", "SH,SZ", 1 if kind == "K" else 0, intraday + days, cna_subs)
    markets += market("IDX", "Indices", "SH,SZ", "", 0, days, [])
    hk_freqs = [freq(8, "Day (live)"), freq(11, "Day", 1), freq(12, "Week"), freq(13, "Month")]
    markets += market("HKM", "Hong Kong", "HK", "HK", 1, hk_freqs, [("MB", "Main Board")])
    markets += market("USM", "US Stocks", "US", "US", None, [freq(11, "Day", 1)], [])
    return header() + "<Result>\n  <Type>%s</Type>\n  <Markets>\n%s  </Markets>\n</Result>\n" % (kind, markets)


# --- PatPreset ----------------------------------------------------------------

def k_text(bars):
    return "%d:" % len(bars) + ",".join("%.2f,%.2f,%.2f,%.2f" % b for b in bars)


def line_text(values):
    return "%d:" % len(values) + ",".join("%.2f" % v for v in values)


K_GROUPS = [
    ("Bullish Reversal", [
        ("K001", "Hammer", "A small body at the top of a long lower shadow after a fall.",
         [(78, 80, 70, 72), (72, 73, 62, 64), (64, 66, 55, 57), (50, 53, 20, 52)]),
        ("K002", "Bullish Engulfing", "A rising body that covers the falling body before it.",
         [(80, 82, 66, 68), (68, 70, 56, 58), (60, 62, 48, 50), (46, 68, 44, 66)]),
        ("K003", "Morning Star", "A fall, a small star below it, and a strong rise.",
         [(85, 87, 60, 62), (55, 58, 50, 56), (58, 84, 56, 82)]),
        ("K004", "Piercing Line", "A rise that opens below the low before and closes past its middle.",
         [(82, 84, 52, 54), (44, 74, 42, 72)]),
    ]),
    ("Bearish Reversal", [
        ("K005", "Shooting Star", "A small body at the bottom of a long upper shadow after a rise.",
         [(30, 38, 28, 36), (36, 46, 35, 44), (44, 54, 42, 52), (56, 90, 54, 55)]),
        ("K006", "Bearish Engulfing", "A falling body that covers the rising body before it.",
         [(30, 44, 28, 42), (42, 56, 40, 54), (52, 62, 50, 60), (64, 66, 36, 38)]),
        ("K007", "Evening Star", "A rise, a small star above it, and a strong fall.",
         [(20, 48, 18, 46), (52, 56, 50, 53), (50, 52, 22, 24)]),
        ("K008", "Dark Cloud Cover", "A fall that opens above the high before and closes below its middle.",
         [(24, 56, 22, 54), (62, 64, 34, 36)]),
    ]),
    ("Continuation", [
        ("K009", "Rising Three Methods", "A long rise, three small falls inside it, and a new high.",
         [(20, 52, 18, 50), (48, 50, 42, 44), (44, 46, 38, 40), (40, 44, 36, 42), (42, 72, 40, 70)]),
        ("K010", "Falling Three Methods", "A long fall, three small rises inside it, and a new low.",
         [(80, 82, 48, 50), (52, 58, 50, 56), (56, 62, 54, 60), (58, 64, 56, 58), (58, 60, 26, 28)]),
        ("K011", "Doji Pause", "A rise interrupted by an undecided session.",
         [(30, 42, 28, 40), (40, 52, 38, 50), (50, 58, 42, 50), (50, 64, 48, 62)]),
    ]),
]

S_GROUPS = [
    ("Three Mountains", [
        ("S001", "Three Mountains Top", "Three peaks at about one height: the rise is spent.",
         [(20, 60, 18, 58), (58, 80, 40, 44), (44, 78, 42, 74), (74, 76, 46, 48), (48, 80, 46, 76),
          (76, 78, 30, 32)]),
        ("S002", "Three Buddha Top", "A higher middle peak between two lower ones.",
         [(30, 62, 28, 60), (60, 62, 44, 46), (46, 90, 44, 86), (86, 88, 48, 50), (50, 64, 48, 62),
          (62, 64, 26, 28)]),
    ]),
    ("Three Rivers", [
        ("S003", "Three Rivers Bottom", "Three troughs at about one depth: the fall is spent.",
         [(80, 82, 40, 42), (42, 60, 20, 56), (56, 58, 22, 26), (26, 58, 24, 54), (54, 56, 20, 24),
          (24, 70, 22, 68)]),
    ]),
    ("Three Gaps", [
        ("S004", "Three Gaps Up", "Three rising gaps in a row: the rise runs hot.",
         [(10, 24, 8, 22), (28, 40, 26, 38), (44, 58, 42, 56), (62, 78, 60, 76)]),
        ("S005", "Three Gaps Down", "Three falling gaps in a row: the fall runs out.",
         [(90, 92, 76, 78), (72, 74, 60, 62), (56, 58, 42, 44), (38, 40, 22, 24)]),
    ]),
    ("Three Soldiers", [
        ("S006", "Three White Soldiers", "Three rising bodies, each closing higher.",
         [(20, 36, 18, 34), (32, 50, 30, 48), (46, 66, 44, 64)]),
        ("S007", "Three Black Crows", "Three falling bodies, each closing lower.",
         [(80, 82, 64, 66), (68, 70, 50, 52), (54, 56, 34, 36)]),
    ]),
    ("Three Methods", [
        ("S008", "Rising Three Methods", "A rest inside a rise before it goes on.",
         [(20, 52, 18, 50), (48, 50, 42, 44), (44, 46, 38, 40), (40, 44, 36, 42), (42, 72, 40, 70)]),
    ]),
]

L_GROUPS = [
    ("Reversal", [
        ("L001", "Head and Shoulders", "Three peaks, the middle one highest, over one neckline.",
         [20, 35, 55, 45, 35, 50, 70, 88, 70, 50, 38, 48, 58, 45, 33, 30, 24, 18, 12, 8]),
        ("L002", "Double Bottom", "Two troughs at one depth and a break above the middle peak.",
         [90, 75, 60, 42, 25, 12, 25, 42, 55, 42, 25, 12, 22, 38, 52, 64, 74, 82, 90, 96]),
        ("L003", "Double Top", "Two peaks at one height and a break below the middle trough.",
         [10, 25, 40, 58, 75, 88, 75, 58, 45, 58, 75, 88, 78, 62, 48, 36, 26, 18, 10, 4]),
        ("L004", "V Bottom", "A steep fall turned into a steep rise.",
         [95, 86, 76, 66, 55, 45, 34, 24, 14, 5, 14, 24, 34, 45, 55, 66, 76, 86, 92, 98]),
        ("L005", "Rounding Top", "A slow rise that bends into a slow fall.",
         [20, 38, 52, 63, 72, 79, 84, 87, 89, 90, 89, 87, 84, 79, 72, 63, 52, 38, 26, 14]),
    ]),
    ("Continuation", [
        ("L006", "Ascending Triangle", "Flat highs over rising lows.",
         [10, 40, 70, 45, 70, 52, 70, 58, 70, 63, 70, 66, 70, 68, 72, 78, 84, 90, 95, 98]),
        ("L007", "Bull Flag", "A sharp rise, a short drift down, and the rise again.",
         [5, 20, 38, 56, 72, 80, 74, 77, 70, 73, 66, 69, 64, 70, 78, 85, 90, 94, 97, 99]),
        ("L008", "Descending Triangle", "Flat lows under falling highs.",
         [90, 60, 30, 55, 30, 48, 30, 42, 30, 37, 30, 34, 30, 32, 28, 22, 16, 10, 5, 2]),
    ]),
    ("Breakout", [
        ("L009", "Cup with Handle", "A rounded base, a small dip, and a break above the rim.",
         [80, 62, 46, 34, 26, 22, 22, 26, 34, 46, 62, 78, 72, 66, 70, 76, 84, 90, 95, 99]),
        ("L010", "Range Breakout", "A sideways range left upwards.",
         [45, 55, 48, 56, 47, 55, 49, 57, 46, 54, 48, 56, 50, 58, 66, 74, 82, 88, 94, 98]),
    ]),
]


def pat_preset(kind):
    groups = {"K": K_GROUPS, "S": S_GROUPS, "L": L_GROUPS}[kind]
    s = header() + "<Result>\n  <Type>%s</Type>\n  <Patterns>\n" % kind
    for group, patterns in groups:
        s += "    <Group Name=%s>\n" % quoteattr(group)
        for pid, name, desc, shape in patterns:
            data = line_text(shape) if kind == "L" else k_text(shape)
            s += "      <Pattern Name=%s ID=%s Data=%s Desc=%s />\n" % (
                quoteattr(name), quoteattr(pid), quoteattr(data), quoteattr(desc))
        s += "    </Group>\n"
    return s + "  </Patterns>\n</Result>\n"


# --- PatSearch ----------------------------------------------------------------

MINUTES = ["%02d%02d00" % divmod(m, 60) for m in list(range(9 * 60 + 31, 11 * 60 + 31)) +
           list(range(13 * 60 + 1, 15 * 60 + 1))]


def daily_period(rnd):
    end = rnd.randrange(60, len(DAYS) - 1)
    start = end - rnd.randrange(5, 40)
    return ymd(DAYS[start]), ymd(DAYS[end])


def intraday_period(rnd):
    # A run of minutes within the closed intraday days.
    total = len(INTRADAY_DAYS[:-1]) * len(MINUTES)
    end = rnd.randrange(200, total)
    start = end - rnd.randrange(30, 180)
    def at(i):
        day, minute = divmod(i, len(MINUTES))
        return "%s-%s" % (ymd(INTRADAY_DAYS[day]), MINUTES[minute].lstrip("0") or "0")
    return at(start), at(end)


def pat_search(market_id, symbols, seed, intraday=False):
    rnd = random.Random(seed)
    rows = []
    for sym in symbols:
        start, end = intraday_period(rnd) if intraday else daily_period(rnd)
        rows.append((round(rnd.uniform(0.78, 0.99), 4), sym, start, end))
    rows.sort(reverse=True)
    s = header() + '<Result DateTime="2024-12-31 10:05:00">\n'
    s += "  <Type>${Type}</Type>\n  <Market>${Market}</Market>\n  <Freq>${Freq}</Freq>\n  <Matches>\n"
    for rank, sym, start, end in rows:
        s += ("    <Match><SymbolID>%s</SymbolID><StartDate>%s</StartDate><EndDate>%s</EndDate>"
              "<Ranking>%.4f</Ranking></Match>\n") % (sym, start, end, rank)
    return s + "  </Matches>\n</Result>\n"


def pat_search_none():
    return (header() + '<Result DateTime="2024-12-31 10:05:00">\n'
            "  <Type>${Type}</Type>\n  <Market>${Market}</Market>\n  <Freq>${Freq}</Freq>\n"
            "  <Matches />\n</Result>\n")


# --- PatProfit ----------------------------------------------------------------

def pat_profit(seed):
    rnd = random.Random(seed)
    matches = []
    for _ in range(rnd.randrange(7, 13)):
        start, end = daily_period(rnd)
        trend = rnd.choice([1, 1, 2, 3])
        k20 = rnd.uniform(-6, 9)
        matches.append((start, end, round(rnd.uniform(0.72, 0.97), 4), trend, k20,
                        k20 + rnd.uniform(-5, 8), k20 + rnd.uniform(-8, 12)))
    s = header() + "<Result>\n"
    s += '  <Process Num="%d" Total="%d" />\n  <Type>${Type}</Type>\n  <Matches>\n' % (len(matches), len(matches))
    for start, end, rank, trend, k20, k60, k100 in matches:
        s += ("    <Match><StartDate>%s</StartDate><EndDate>%s</EndDate><Ranking>%.4f</Ranking>"
              '<Trend>%d</Trend><UpDown K20="%.2f" K60="%.2f" K100="%.2f" /></Match>\n') % (
            start, end, rank, trend, k20, k60, k100)
    s += "  </Matches>\n  <Sums>\n"
    for group in range(4):
        s += '    <Sum Type="%d" IsTDate="0">\n' % group
        bias = {0: 0.8, 1: 2.5, 2: 0.1, 3: -2.2}[group]
        for t in (5, 10, 20, 60, 100):
            scale = t ** 0.5
            up = rnd.randrange(3, 12)
            down = rnd.randrange(2, 10)
            avg_u = abs(rnd.gauss(bias + 2, 1)) * scale / 3 + 0.2
            avg_d = -abs(rnd.gauss(2 - bias / 2, 1)) * scale / 3 - 0.2
            s += ('      <K T="%d" Avg="%.2f" Dev="%.2f" U="%d" D="%d" AvgU="%.2f" AvgD="%.2f" />\n') % (
                t, bias * scale / 3, abs(rnd.gauss(3, 1)) * scale / 2, up, down, avg_u, avg_d)
        bars, price = [], 100.0
        for i in range(40):
            drift = bias * 0.25 if i >= 20 else (-0.3 if i >= 10 else 0.1)
            o = price
            c = max(10.0, o * (1 + (drift + rnd.gauss(0, 1)) / 100))
            h = max(o, c) * (1 + abs(rnd.gauss(0, 0.4)) / 100)
            l = min(o, c) * (1 - abs(rnd.gauss(0, 0.4)) / 100)
            bars.append("%.2f,%.2f,%.2f,%.2f" % (o, h, l, c))
            price = c
        s += '      <Trend idx="10"><Data>%s</Data></Trend>\n' % ";".join(bars)
        s += "    </Sum>\n"
    return s + "  </Sums>\n</Result>\n"


# --- Sub-market members (information item 38) ---------------------------------

def info_members():
    sets = [
        ("CNA", "Shanghai", [("SH.BANK", "Banks"), ("SH.STEEL", "Steel"), ("SH.ENERGY", "Energy"),
                             ("SH.SOFT", "Software"), ("SH.RAIL", "Transport"), ("SH.CONS", "Consumer")]),
        ("CNA", "Shenzhen,Growth", [("SZ.PHARMA", "Pharma"), ("SZ.ELEC", "Electrical"), ("SZ.FOOD", "Food"),
                                    ("SZ.SEMI", "Semiconductors"), ("SZ.ROBOT", "Robotics")]),
        ("IDX", "", [("IDX.BROAD", "Broad market"), ("IDX.BLUE", "Blue chips")]),
        ("HKM", "Main Board", [("HK.PROP", "Property"), ("HK.TEL", "Telecom"), ("HK.INS", "Insurance"),
                               ("HK.RET", "Retail")]),
    ]
    s = header() + "<Info>\n  <Data>\n"
    for market_id, subs, members in sets:
        s += '    <Set V2="%s" V1=%s>\n' % (market_id, quoteattr(subs))
        for value, code in members:
            s += '      <Member V1="%s" V2=%s />\n' % (value, quoteattr(code))
        s += "    </Set>\n"
    return s + "  </Data>\n</Info>\n"


MANIFEST = """\
# The stand-in pattern service: which reply file answers which request.
# COMMAND [NAME=VALUE ...] FILE [delay=MS]; the first matching line wins.
# Names are request values: the parameter elements (Type, Market, Freq,
# Symbol, ...), PatternID and PatternData, TaskType and Kind. A value is a
# text (any case), a number range A-B, or * for "present". In a reply file
# ${NAME} stands for the request's value.
PatConf    Type=L                 PatConf_L.xml
PatConf    Type=K                 PatConf_K.xml
PatConf    Type=S                 PatConf_S.xml
PatPreset  Type=L                 PatPreset_L.xml
PatPreset  Type=K                 PatPreset_K.xml
PatPreset  Type=S                 PatPreset_S.xml
PatSearch  Market=CNA Freq=1-7    PatSearch_CNA_intraday.xml  delay=700
PatSearch  Market=CNA Type=K      PatSearch_CNA_K.xml         delay=600
PatSearch  Market=CNA Type=L      PatSearch_CNA_L.xml         delay=600
PatSearch  Market=CNA Type=S      PatSearch_CNA_S.xml         delay=600
PatSearch  Market=IDX             PatSearch_IDX.xml           delay=400
PatSearch  Market=HKM             PatSearch_HKM.xml           delay=500
PatSearch                         PatSearch_none.xml
PatProfit  Symbol=SH600100        PatProfit_SH600100.xml
PatProfit  Symbol=SZ000150        PatProfit_SZ000150.xml
PatProfit  Symbol=HK00070         PatProfit_HK00070.xml
PatProfit  Symbol=*               PatProfit.xml
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    write("manifest.txt", MANIFEST)
    for kind in "LKS":
        write("PatConf_%s.xml" % kind, pat_conf(kind))
        write("PatPreset_%s.xml" % kind, pat_preset(kind))
    cna = SYMBOLS["CNA"]
    write("PatSearch_CNA_intraday.xml", pat_search("CNA", cna[:4] + cna[6:9], 11, intraday=True))
    write("PatSearch_CNA_K.xml", pat_search("CNA", cna, 21))
    write("PatSearch_CNA_L.xml", pat_search("CNA", cna[1:9], 31))
    write("PatSearch_CNA_S.xml", pat_search("CNA", cna[3:], 41))
    write("PatSearch_IDX.xml", pat_search("IDX", SYMBOLS["IDX"], 51))
    write("PatSearch_HKM.xml", pat_search("HKM", SYMBOLS["HKM"], 61))
    write("PatSearch_none.xml", pat_search_none())
    write("PatProfit_SH600100.xml", pat_profit(101))
    write("PatProfit_SZ000150.xml", pat_profit(102))
    write("PatProfit_HK00070.xml", pat_profit(103))
    write("PatProfit.xml", pat_profit(100))
    write("info38.xml", info_members())


if __name__ == "__main__":
    main()
