/*
 * Looks up an indicator's default parameters in a switch over its type number. The caller's bundle
 * is emptied first, then the matching case appends triplets, plain integers or texts, and the
 * result tells whether anything was added. Values are known only by their position, so the order
 * inside a case is part of the contract with callers that read them by index.
 */
#include "TAParamDefaultValueMgr.h"

#include <initializer_list>

namespace {

// Appends in list order: the first triplet in the braces becomes index 0, which CTAParamFactory
// reads as the first value.
void AddTriplets(_tagTAParamDefaults& d, std::initializer_list<TATriplet> triplets)
{
    for (const TATriplet& t : triplets)
        d.m_triplets.Add(t);
}

void AddInts(_tagTAParamDefaults& d, std::initializer_list<int> ints)
{
    for (int v : ints)
        d.m_ints.Add(v);
}

} // namespace

int CTAParamDefaultValueMgr::GetDefaults(TADataUtil::TAType type, int freq, _tagTAParamDefaults& d)
{
    // A bundle may be reused for several types. Without the clearing, old entries would shift the
    // indices and make a type without a case return 1.
    d.m_triplets.RemoveAll();
    d.m_ints.RemoveAll();
    d.m_texts.RemoveAll();

    // Each triplet is {default, lowest, highest}.
    switch (type) {
    case 24: case 25: case 1010: case 1011:
        AddTriplets(d, {{10, 1, 90}});
        break;
    // This type has a text but no triplet, yet the result is still 1. Callers must therefore check
    // the size of the array they index, not the return value.
    case 37:
        d.m_texts.Add("TSE.TW");
        break;
    case 48:
        AddTriplets(d, {{5, 1, 2160}, {20, 1, 2160}});
        break;
    case 105: case 107: case 1022: case 1024: case 2017:
        AddTriplets(d, {{10, 1, 360}});
        break;
    case 1001:
        AddTriplets(d, {{6, 1, 360}, {12, 1, 360}});
        break;
    case 1002:
        AddTriplets(d, {{9, 2, 300}});
        break;
    case 1003:
        AddTriplets(d, {{9, 2, 90}});
        break;
    case 1004:
        AddTriplets(d, {{12, 1, 360}, {26, 1, 360}, {9, 1, 360}});
        break;
    case 1005: case 1006: case 2005:
        AddTriplets(d, {{26, 2, 90}});
        break;
    case 1007:
        AddTriplets(d, {{5, 2, 180}, {10, 2, 180}, {20, 2, 180}});
        break;
    case 1008: case 1033:
        AddTriplets(d, {{3, 2, 45}, {6, 1, 90}});
        break;
    case 1009:
        AddTriplets(d, {{5, 2, 45}, {10, 1, 90}});
        break;
    case 1012:
        AddTriplets(d, {{14, 1, 90}, {28, 1, 90}, {42, 1, 90}});
        break;
    case 1013: case 1014:
        AddTriplets(d, {{14, 2, 90}});
        break;
    case 1015:
        AddTriplets(d, {{12, 2, 90}, {24, 2, 90}});
        break;
    case 1016:
        AddTriplets(d, {{14, 2, 90}, {28, 2, 90}, {42, 2, 90}});
        break;
    case 1020:
        AddTriplets(d, {{3, 1, 10}});
        break;
    case 1021: case 2010:
        AddTriplets(d, {{14, 1, 360}});
        break;
    case 1023:
        AddTriplets(d, {{9, 1, 360}, {25, 1, 360}});
        break;
    // Two equal triplets stand for two separate parameters that merely start at the same value;
    // merging them would drop the second index.
    case 1025:
        AddTriplets(d, {{12, 1, 360}, {12, 1, 360}});
        break;
    case 1026:
        AddTriplets(d, {{9, 1, 360}, {15, 1, 360}});
        break;
    case 1027:
        AddTriplets(d, {{42, 1, 360}});
        break;
    case 1029:
        AddTriplets(d, {{10, 1, 360}, {10, 1, 360}});
        break;
    case 1030:
        AddTriplets(d, {{9, 2, 90}, {1, 1, 2}});
        break;
    case 1031:
        AddTriplets(d, {{3, 1, 1000}});
        break;
    // The lowest value is 0 here, while the other cases start at 1 or 2. CTAParamFactory needs
    // both triplets for type 2001 and returns null with fewer.
    case 1034: case 2000: case 2001:
        AddTriplets(d, {{5, 0, 360}, {10, 0, 360}});
        break;
    case 2011:
        AddTriplets(d, {{6, 1, 360}});
        break;
    case 2016:
        AddTriplets(d, {{12, 1, 360}});
        break;
    case 2018: case 2019: case 3000: case 3001:
        AddTriplets(d, {{5, 1, 720}});
        break;
    case 3002:
        AddTriplets(d, {{10, 1, 720}});
        break;
    case 3003:
        AddTriplets(d, {{20, 1, 720}});
        break;
    case 3004:
        AddTriplets(d, {{30, 1, 720}});
        break;
    case 3005:
        AddTriplets(d, {{60, 1, 720}});
        break;
    case 3006:
        AddTriplets(d, {{240, 1, 720}});
        break;
    case 3008:
        AddTriplets(d, {{10, 1, 360}, {3, 1, 50}, {3, 1, 50}, {1, 1, 5}});
        break;
    // The four integers go into their own array and carry no range, unlike the four triplets
    // beside them.
    case 3009:
        AddTriplets(d, {{20, 1, 360}, {200, 1, 1000}, {200, 1, 1000}, {1, 1, 5}});
        AddInts(d, {0, 2, 2, 0});
        break;
    case 3010:
        AddTriplets(d, {{2, 1, 10}, {2, 1, 10}, {2, 1, 10}});
        AddInts(d, {2, 2, 1});
        break;
    case 3012:
        AddTriplets(d, {{9, 1, 360}, {26, 1, 360}, {52, 1, 360}});
        break;
    case 3013:
        AddTriplets(d, {{10, 1, 99}});
        break;
    case 3014:
        AddTriplets(d, {{5, 1, 99}, {5, 1, 200}});
        break;
    default:
        break;
    }
    // One filled array is enough for 1. Type 3007, for example, has no case, so all three stay
    // empty and the result is 0.
    return d.m_triplets.GetSize() > 0 || d.m_ints.GetSize() > 0 || d.m_texts.GetSize() > 0 ? 1 : 0;
}
