/*
 * Pins down the behaviour of the framework's array, map, list and typed pointer array templates,
 * with standard containers as the yardstick. Items and Fill turn a CArray into a vector and a list
 * of values into a CArray, so a whole array can be compared in one step, and Group supplies an
 * element type without a copy constructor. Many tests change one container step by step, so an
 * expected value there depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<int> Items(const CArray<int, int>& a)
{
    std::vector<int> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(a[i]);
    return v;
}

void Fill(CArray<int, int>& a, std::initializer_list<int> v)
{
    a.RemoveAll();
    for (int x : v)
        a.Add(x);
}

// A value that can be assigned but not copied or moved, as a class holding
// a map is: the array must build it by default construction and assignment.
struct Group {
    Group() = default;
    Group(const Group&) = delete;
    Group& operator=(const Group& o)
    {
        name = o.name;
        // The target may already hold entries, which an assignment must drop before it copies the
        // others.
        matches.RemoveAll();
        for (POSITION p = o.matches.GetStartPosition(); p;) {
            CString k;
            int v;
            o.matches.GetNextAssoc(p, k, v);
            matches[k] = v;
        }
        return *this;
    }
    CString name;
    CMap<CString, LPCSTR, int, int> matches;
};

} // namespace

TEST(CArrayTest, IndexRules)
{
    struct Case {
        const char* what;
        std::vector<int> expected;
    };
    CArray<int, int> a;

    Fill(a, {1, 2});
    a.SetAtGrow(4, 9); // grows with zeros up to the index
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 0, 0, 9}));
    a.SetAtGrow(0, 7);
    EXPECT_EQ(Items(a), (std::vector<int>{7, 2, 0, 0, 9}));

    Fill(a, {1, 2});
    a.InsertAt(5, 8); // past the end: grows first
    // Size 2 grows to 5 with zeros at 2 to 4, then 8 goes in at index 5.
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 0, 0, 0, 8}));
    Fill(a, {1, 2, 3});
    a.InsertAt(1, 5, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 5, 5, 2, 3}));
    a.InsertAt(5, 6); // at the end
    EXPECT_EQ(Items(a), (std::vector<int>{1, 5, 5, 2, 3, 6}));

    a.RemoveAt(1, 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 6}));
    a.RemoveAt(3);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3}));
    // A count of 0 is accepted by RemoveAt and changes nothing, whereas InsertAt rejects it in the
    // next test.
    a.RemoveAt(0, 0);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3}));

    a.SetSize(5);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 0, 0}));
    a.SetSize(2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(a.GetUpperBound(), 1);
    // Add returns the index of the new element, which is the old size 2.
    EXPECT_EQ(a.Add(4), 2);
}

TEST(CArrayTest, BadIndexesThrowInvalidArgument)
{
    CArray<int, int> a;
    Fill(a, {1, 2, 3});
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // The limits are checked against size 3: index 3 is one past the end, and RemoveAt(2, 2)
    // starts inside but would end at 4.
    const Case cases[] = {
        {"RemoveAt(-1)", [&] { a.RemoveAt(-1); }},
        {"RemoveAt(3)", [&] { a.RemoveAt(3); }},
        {"RemoveAt(2, 2)", [&] { a.RemoveAt(2, 2); }},
        {"RemoveAt(0, -1)", [&] { a.RemoveAt(0, -1); }},
        {"GetAt(3)", [&] { a.GetAt(3); }},
        {"GetAt(-1)", [&] { a.GetAt(-1); }},
        {"SetAt(3)", [&] { a.SetAt(3, 1); }},
        {"operator[](5)", [&] { a[5] = 1; }},
        {"ElementAt(-2)", [&] { a.ElementAt(-2); }},
        {"InsertAt(-1)", [&] { a.InsertAt(-1, 1); }},
        {"InsertAt count 0", [&] { a.InsertAt(0, 1, 0); }},
        {"SetAtGrow(-1)", [&] { a.SetAtGrow(-1, 1); }},
        {"SetSize(-1)", [&] { a.SetSize(-1); }},
    };
    for (const Case& c : cases) {
        bool thrown = false;
        try {
            c.call();
        } catch (CInvalidArgException* e) {
            thrown = true;
            // MFC exceptions are thrown as pointers, and the catcher must release them with
            // Delete.
            e->Delete();
        }
        EXPECT_TRUE(thrown) << c.what;
        // The array is filled once, so each case also shows that the failed call left it as it was
        // for the next.
        EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3})) << c.what << " changed the array";
    }
}

TEST(CArrayTest, CopiesAppendsAndAliasedArguments)
{
    CArray<int, int> a, b;
    Fill(a, {1, 2});
    Fill(b, {3});
    // Append returns the old size, the index where the added elements begin.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3}));
    // Source and target are one object, so the count to copy has to be fixed before the array
    // grows: 3 becomes 6.
    a.Append(a);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    b.Copy(a);
    EXPECT_EQ(Items(b), Items(a));
    Fill(a, {1, 2});
    a.InsertAt(1, &a);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 1, 2, 2}));
    CArray<int, int> empty;
    a.InsertAt(9, &empty); // nothing to insert: no growth
    EXPECT_EQ(a.GetSize(), 4);

    // An element of the array itself, added while the array grows.
    CStringArray s;
    s.Add("first element, long enough to live on the heap");
    // s[0] lies in the array's own storage, which a growing Add may move, so the value has to
    // outlive the old storage.
    for (int i = 0; i < 50; ++i)
        s.Add(s[0]);
    for (int i = 0; i < 50; ++i)
        s.InsertAt(1, s[0]);
    s.SetAtGrow(200, s[0]);
    // 1 + 50 + 50 makes 101 texts at 0 to 100; SetAtGrow adds empty ones at 101 to 199 and the
    // text at 200.
    EXPECT_EQ(s.GetSize(), 201);
    EXPECT_STREQ(s[200], s[0]);
    EXPECT_STREQ(s[100], s[0]);
    EXPECT_TRUE(s[150].IsEmpty());
    // Dropping the first 101 texts leaves 100 elements: 99 empty ones, then the text at index 99.
    s.RemoveAt(0, 101);
    EXPECT_TRUE(s[0].IsEmpty());
    EXPECT_STREQ(s[99], "first element, long enough to live on the heap");
}

TEST(CArrayTest, HoldsValuesThatCanOnlyBeAssigned)
{
    CArray<Group, const Group&> groups;
    Group g;
    g.name = "K";
    g.matches["600000"] = 1;
    g.matches["000001"] = 2;
    for (int i = 0; i < 20; ++i)
        groups.Add(g);
    groups.InsertAt(0, g);
    groups.RemoveAt(3);
    // 20 added, 1 inserted and 1 removed leaves 20.
    ASSERT_EQ(groups.GetSize(), 20);
    int v = 0;
    EXPECT_STREQ(groups[19].name, "K");
    EXPECT_TRUE(groups[19].matches.Lookup("000001", v));
    EXPECT_EQ(v, 2);
    EXPECT_EQ(groups[0].matches.GetCount(), 2);
}

struct MapShape {
    UINT hashSize;
    int count;
};

TEST(CMapTest, IterationVisitsEveryEntryOnce)
{
    // The shapes cover an empty map, a single bucket holding everything, and more entries than
    // buckets as well as fewer.
    const MapShape shapes[] = {{17, 0}, {17, 1}, {17, 40}, {1, 7}, {2, 30}, {257, 500}, {16, 64}};
    for (const MapShape& shape : shapes) {
        CMap<int, int, int, int> m;
        m.InitHashTable(shape.hashSize);
        EXPECT_EQ(m.GetHashTableSize(), shape.hashSize);
        for (int i = 0; i < shape.count; ++i)
            m[i * 7] = i;
        EXPECT_EQ(m.GetCount(), shape.count);
        // A multiset keeps repeats, so its size counts visits; comparing it with a plain set shows
        // whether a key came up twice.
        std::multiset<int> seen;
        POSITION p = m.GetStartPosition();
        if (shape.count == 0) {
            EXPECT_EQ(p, nullptr);
        }
        while (p) {
            int key, value;
            m.GetNextAssoc(p, key, value);
            EXPECT_EQ(key, value * 7);
            seen.insert(key);
        }
        EXPECT_EQ((int)seen.size(), shape.count) << "hash size " << shape.hashSize;
        EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), seen.size()) << "an entry was visited twice";
    }
}

TEST(CMapTest, StartsAtTheLowestBucketWithItsNewestEntry)
{
    CMap<int, int, CString, LPCSTR> m;
    m.InitHashTable(17);
    m.SetAt(1, "older");
    m.SetAt(2, "newer"); // same bucket as 1
    m.SetAt(1000, "elsewhere");
    // For key 2 to come first, 1000 must fall in a higher bucket than the one 1 and 2 share.
    POSITION p = m.GetStartPosition();
    int key;
    CString value;
    m.GetNextAssoc(p, key, value);
    EXPECT_EQ(key, 2);
    EXPECT_STREQ(value, "newer");
    // A key read again takes the earlier entry's place.
    m.SetAt(1, "again");
    EXPECT_EQ(m.GetCount(), 3);
    EXPECT_TRUE(m.Lookup(1, value));
    EXPECT_STREQ(value, "again");
}

TEST(CMapTest, InitHashTableOnlyWhileEmpty)
{
    CMap<int, int, int, int> m;
    EXPECT_EQ(m.GetHashTableSize(), 17u);
    // FALSE puts off allocating the table; the new size counts at once, and m[5] allocates it.
    m.InitHashTable(101, FALSE);
    EXPECT_EQ(m.GetHashTableSize(), 101u);
    m[5] = 50;
    m.InitHashTable(3); // ignored: entries would be lost
    EXPECT_EQ(m.GetHashTableSize(), 101u);
    int v = 0;
    EXPECT_TRUE(m.Lookup(5, v));
    EXPECT_EQ(v, 50);
    m.RemoveAll();
    m.InitHashTable(3);
    EXPECT_EQ(m.GetHashTableSize(), 3u);
}

TEST(CMapTest, RemoveKeyAlsoWhileIterating)
{
    CMap<int, int, int, int> m;
    for (int i = 0; i < 50; ++i)
        m[i] = i;
    EXPECT_FALSE(m.RemoveKey(99));
    EXPECT_TRUE(m.RemoveKey(7));
    EXPECT_FALSE(m.RemoveKey(7));
    EXPECT_EQ(m.GetCount(), 49);
    // Removing the entry just returned keeps the walk going.
    int visited = 0;
    for (POSITION p = m.GetStartPosition(); p;) {
        int k, v;
        // p has already moved past k when k is removed, so deleting k does not break the next
        // step.
        m.GetNextAssoc(p, k, v);
        ++visited;
        if (k % 2 == 0)
            m.RemoveKey(k);
    }
    EXPECT_EQ(visited, 49);
    // 0 to 49 holds 25 even and 25 odd keys; 7 went earlier, which leaves 24 odd ones.
    EXPECT_EQ(m.GetCount(), 24);
    int v;
    EXPECT_FALSE(m.Lookup(10, v));
    EXPECT_TRUE(m.Lookup(11, v));
    EXPECT_EQ(v, 11);
}

TEST(CMapTest, StringKeysWithTextArguments)
{
    CMap<CString, LPCSTR, int, int> m;
    m.InitHashTable(17);
    m.SetAt("600000", 1);
    m["000001"] = 2;
    CString key("600000");
    m[key] = 3; // replaces
    EXPECT_EQ(m.GetCount(), 2);
    int v = 0;
    EXPECT_TRUE(m.Lookup("600000", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(m.Lookup("600000 ", v));
    EXPECT_FALSE(m.Lookup("", v));
    // PLookup returns the stored pair, so writing to value changes the map without another search
    // for the key.
    auto* pair = m.PLookup("000001");
    ASSERT_NE(pair, nullptr);
    EXPECT_STREQ(pair->key, "000001");
    pair->value = 9;
    EXPECT_TRUE(m.Lookup("000001", v));
    EXPECT_EQ(v, 9);
    EXPECT_TRUE(m.RemoveKey("000001"));
    EXPECT_EQ(m.PLookup("000001"), nullptr);

    // Keys are compared exactly.
    CMapStringToString names;
    names.SetAt("Abc", "one");
    names.SetAt("abc", "two");
    EXPECT_EQ(names.GetCount(), 2);
    CString s;
    EXPECT_TRUE(names.Lookup("abc", s));
    EXPECT_STREQ(s, "two");

    CMap<CString, const CString&, CString, const CString&> byRef;
    byRef[CString("k")] = CString("v");
    EXPECT_TRUE(byRef.Lookup(CString("k"), s));
    EXPECT_STREQ(s, "v");
}

TEST(CListTest, Operations)
{
    CList<int, int> l;
    EXPECT_THROW(l.RemoveHead(), CInvalidArgException*);
    EXPECT_THROW(l.GetTail(), CInvalidArgException*);
    l.AddTail(2);
    l.AddHead(1);
    // p3 names the node of 3, and inserting around it does not move it.
    POSITION p3 = l.AddTail(3);
    l.InsertBefore(p3, 25);
    l.InsertAfter(p3, 4);
    l.InsertBefore(nullptr, 0); // at the head
    l.InsertAfter(nullptr, 5);  // at the tail
    std::vector<int> v;
    for (POSITION p = l.GetHeadPosition(); p;)
        v.push_back(l.GetNext(p));
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 25, 3, 4, 5}));
    v.clear();
    for (POSITION p = l.GetTailPosition(); p;)
        v.push_back(l.GetPrev(p));
    EXPECT_EQ(v, (std::vector<int>{5, 4, 3, 25, 2, 1, 0}));

    EXPECT_EQ(l.Find(25), l.FindIndex(3));
    // The search begins after the given position, so the only 25 is not found again.
    EXPECT_EQ(l.Find(25, l.Find(25)), nullptr);
    EXPECT_EQ(l.Find(99), nullptr);
    EXPECT_EQ(l.FindIndex(7), nullptr);
    EXPECT_EQ(l.FindIndex(-1), nullptr);
    l.RemoveAt(l.Find(25));
    l.SetAt(l.FindIndex(0), 10);
    // The list is now 10, 1, 2, 3, 4, 5; taking both ends leaves 1 to 4.
    EXPECT_EQ(l.RemoveHead(), 10);
    EXPECT_EQ(l.RemoveTail(), 5);
    EXPECT_EQ(l.GetCount(), 4);
    EXPECT_EQ(l.GetHead(), 1);
    EXPECT_EQ(l.GetTail(), 4);

    // A list added to itself doubles once.
    l.AddTail(&l);
    EXPECT_EQ(l.GetCount(), 8);
    // 1 to 4 twice is doubled once more, 8 to 16; a loop that followed its own additions would not
    // end.
    l.AddHead(&l);
    EXPECT_EQ(l.GetCount(), 16);
    EXPECT_EQ(l.GetHead(), 1);
    EXPECT_EQ(l.GetTail(), 4);
    l.RemoveAll();
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.GetHeadPosition(), nullptr);

    CStringList names;
    names.AddTail("a");
    names.AddTail(CString("b"));
    EXPECT_NE(names.Find("b"), nullptr);
}

TEST(CTypedPtrArrayTest, KeepsTheElementType)
{
    CTypedPtrArray<CPtrArray, CString*> a;
    CString x("x"), y("y");
    a.Add(&x);
    // Size 1 grows to 3, and the gap at index 1 is filled with null.
    a.SetAtGrow(2, &y);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0], &x);
    EXPECT_EQ(a.GetAt(1), nullptr);
    EXPECT_STREQ(*a[2], "y");
}
