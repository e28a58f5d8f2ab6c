/*
 * Checks collection helpers that copy, map, flatten, filter and search, and adapters that turn
 * actions into functions returning a unit value. Inputs are small literal lists, and results are
 * compared as vectors. Null handling differs between helpers and is part of what is fixed here: a
 * null collection counts as empty for copying and mapping, but throws for flattening and index
 * search.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/util/ActionExt.h"
#include "game/util/IEnumerableExt.h"

namespace {

// The name tells apart elements whose values are equal.
struct Item {
    std::string name;
    float value;
};

TEST(IEnumerableExt, CopiesAndSingleValues) {
    const std::list<int> list{3, 1, 2};
    EXPECT_EQ(IEnumerableExt::AsArray(list), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(IEnumerableExt::AsList(&list), (std::vector<int>{3, 1, 2}));
    // The cast gives the template a collection type to deduce, which a bare nullptr would not.
    EXPECT_TRUE(IEnumerableExt::AsList(static_cast<const std::list<int>*>(nullptr)).empty());
    EXPECT_EQ(IEnumerableExt::AsEnumerable(5), (std::vector<int>{5}));
    // A single null value is still one element, not an empty list.
    EXPECT_EQ(IEnumerableExt::AsEnumerable<const int*>(nullptr).size(), 1u);
}

TEST(IEnumerableExt, MapSkipsEmptyResultsForEachVisitsEveryElement) {
    const std::vector<std::string> words{"a", "", "b"};
    // The empty optional marks an element to drop, so "" vanishes and two of the three words
    // remain.
    const auto mapped = IEnumerableExt::Map(words, [](const std::string& w) -> std::optional<std::string> {
        if (w.empty()) return std::nullopt;
        return w + "!";
    });
    EXPECT_EQ(mapped, (std::vector<std::string>{"a!", "b!"}));
    EXPECT_EQ(IEnumerableExt::Map(std::vector<int>{0, 1}, [](int v) { return v; }), (std::vector<int>{0, 1}))
        << "plain values are always kept";
    EXPECT_TRUE(IEnumerableExt::Map(static_cast<const std::vector<int>*>(nullptr), [](int v) { return v; }).empty());

    const int one = 1;
    const std::vector<const int*> withNull{&one, nullptr, &one};
    int calls = 0, nulls = 0;
    const auto units = IEnumerableExt::ForEach(withNull, [&](const int* p) {
        ++calls;
        if (!p) ++nulls;
    });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(nulls, 1);
    // One unit comes back per element, the null one included.
    EXPECT_EQ(units.size(), 3u);
}

TEST(IEnumerableExt, BindFlattensAndChecksItsArgumentsAtTheCall) {
    const std::vector<std::vector<int>> groups{{1, 2}, {}, {3}};
    const std::vector<const std::vector<int>*> pointers{&groups[0], nullptr, &groups[2]};
    // The function hands back the group pointer itself, so the null entry adds nothing and the
    // rest flatten to 1, 2, 3.
    const auto flat = IEnumerableExt::Bind(pointers, [](const std::vector<int>* g) { return g; });
    EXPECT_EQ(flat, (std::vector<int>{1, 2, 3}));

    const std::vector<int> keys{1, 2, 3};
    // Key 1 gives null, key 2 the empty group and key 3 the group {3}, so only 3 is left.
    const auto skipped = IEnumerableExt::Bind(keys, [&](int k) -> const std::vector<int>* {
        return k == 1 ? nullptr : &groups[size_t(k - 1)];
    });
    EXPECT_EQ(skipped, (std::vector<int>{3}));

    // Caught by hand because the message is checked as well as the type; ADD_FAILURE reports the
    // case where nothing is thrown.
    try {
        IEnumerableExt::Bind(static_cast<const std::vector<int>*>(nullptr), [](int) { return std::vector<int>{}; });
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Bind null == list");
    }
    try {
        // An empty std::function counts as null and is rejected up front, before any element is
        // tried.
        IEnumerableExt::Bind(keys, std::function<std::vector<int>(int)>());
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Bind null == func");
    }
}

TEST(IEnumerableExt, FiltersIndexesAndExtremes) {
    const std::vector<Item> items{{"a", 2}, {"b", 1}, {"c", 1}, {"d", 3}};
    const auto value = [](const Item& i) { return i.value; };
    // "b" and "c" tie at 1, and the earlier one wins.
    EXPECT_EQ(IEnumerableExt::GetMin(items, value).name, "b");
    EXPECT_EQ(IEnumerableExt::GetMax(items, value).name, "d");
    EXPECT_EQ(IEnumerableExt::AllWhere(items, [](const Item& i) { return i.value < 2; }).size(), 2u);
    EXPECT_EQ(IEnumerableExt::IndexOf(items, [](const Item& i) { return i.name == "c"; }), 2);
    EXPECT_EQ(IEnumerableExt::IndexOf(std::vector<Item>{}, [](const Item&) { return true; }), -1);

    const std::vector<const Item*> none;
    // With no elements the result is a null pointer, and the lambda, which dereferences its
    // argument, must not be called.
    EXPECT_EQ(IEnumerableExt::GetMin(none, [](const Item* i) { return i->value; }), nullptr);
    const float inf = std::numeric_limits<float>::infinity();
    // A search that started from infinity and asked for something smaller would find nothing here;
    // the first element must come back instead.
    const std::vector<Item> huge{{"x", inf}, {"y", inf}};
    EXPECT_EQ(IEnumerableExt::GetMin(huge, value).name, "x") << "values past the float range still give an element";
    EXPECT_THROW(IEnumerableExt::IndexOf(static_cast<const std::vector<int>*>(nullptr), [](int) { return true; }),
                 std::invalid_argument);
}

TEST(ActionExt, ActionsBecomeUnitFunctions) {
    int total = 0;
    const auto zero = ActionExt::ToFunc(std::function<void()>([&] { ++total; }));
    const auto two = ActionExt::ToFunc(std::function<void(int, int)>([&](int a, int b) { total += a * b; }));
    EXPECT_EQ(zero(), Unit{});
    EXPECT_EQ(two(3, 4), Unit{});
    // The first call adds 1 and the second adds 3 * 4, which makes 13.
    EXPECT_EQ(total, 13);
}

} // namespace
