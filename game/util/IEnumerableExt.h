#pragma once
#include <cstddef>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "game/util/Nullable.h"
#include "game/util/Unit.h"

// Sequence helpers in a functional style. A "list" is any range, or a pointer to one (which
// may be null where an operation allows it). The results are new vectors built at the call,
// so argument errors surface at once rather than when the result is first read.
class IEnumerableExt {
    template <class L>
    static const auto* Source(const L& list) {
        if constexpr (std::is_pointer_v<L>) return list;
        else return &list;
    }
    template <class L>
    using Range = std::remove_cvref_t<decltype(*Source(std::declval<const L&>()))>;
    template <class L>
    using Elem = std::ranges::range_value_t<Range<L>>;

    template <class R>
    struct Unwrapped {
        using type = R;
    };
    template <class R>
    struct Unwrapped<std::optional<R>> {
        using type = R;
    };
    template <class R>
    static decltype(auto) Unwrap(R&& r) {
        if constexpr (std::is_same_v<typename Unwrapped<std::remove_cvref_t<R>>::type, std::remove_cvref_t<R>>)
            return std::forward<R>(r);
        else return *std::forward<R>(r);
    }

    template <class L>
    static const Range<L>& Required(const L& list, const char* op) {
        const auto* source = Source(list);
        if (!source) throw std::invalid_argument(std::string(op) + " null == list");
        return *source;
    }

public:
    // A sequence of the one value (an empty value too).
    template <class T>
    static std::vector<T> AsEnumerable(T value) {
        return {std::move(value)};
    }

    template <class L>
    static std::vector<Elem<L>> AsArray(const L& list) {
        const auto& range = Required(list, "AsArray");
        return std::vector<Elem<L>>(std::ranges::begin(range), std::ranges::end(range));
    }

    // An empty list for a null list.
    template <class L>
    static std::vector<Elem<L>> AsList(const L& list) {
        const auto* source = Source(list);
        if (!source) return {};
        return std::vector<Elem<L>>(std::ranges::begin(*source), std::ranges::end(*source));
    }

    // func(element) for each element, empty results skipped; a null list gives nothing.
    template <class L, class F>
    static auto Map(const L& list, F func) {
        using R = std::remove_cvref_t<std::invoke_result_t<F&, const Elem<L>&>>;
        std::vector<typename Unwrapped<R>::type> out;
        const auto* source = Source(list);
        if (!source) return out;
        for (const auto& element : *source) {
            R r = func(element);
            if (!Nullable::IsNull(r)) out.push_back(Unwrap(std::move(r)));
        }
        return out;
    }

    // action(element) for every element, empty ones too; one unit value per element.
    template <class L, class F>
    static std::vector<Unit> ForEach(const L& list, F action) {
        std::vector<Unit> out;
        for (const auto& element : Required(list, "ForEach")) {
            action(element);
            out.push_back(Unit{});
        }
        return out;
    }

    // The non-empty items of func(element) for each non-empty element, in order; an empty
    // result of func is skipped. A null list or func throws std::invalid_argument now.
    template <class L, class F>
    static auto Bind(const L& list, F func) {
        if (Nullable::IsNull(func)) throw std::invalid_argument("Bind null == func");
        const auto& range = Required(list, "Bind");
        using S = std::remove_cvref_t<std::invoke_result_t<F&, const Elem<L>&>>;
        using Items = std::remove_cvref_t<decltype(*Source(Unwrap(std::declval<S>())))>;
        std::vector<std::ranges::range_value_t<Items>> out;
        for (const auto& element : range) {
            if (Nullable::IsNull(element)) continue;
            S s = func(element);
            if (Nullable::IsNull(s)) continue;
            for (const auto& item : *Source(Unwrap(s)))
                if (!Nullable::IsNull(item)) out.push_back(item);
        }
        return out;
    }

    template <class L, class P>
    static std::vector<Elem<L>> AllWhere(const L& list, P predict) {
        std::vector<Elem<L>> out;
        for (const auto& element : Required(list, "AllWhere"))
            if (predict(element)) out.push_back(element);
        return out;
    }

    // Index of the first match, -1 when none.
    template <class L, class F>
    static int IndexOf(const L& list, F equalFunc) {
        int index = 0;
        for (const auto& element : Required(list, "IndexOf")) {
            if (equalFunc(element)) return index;
            ++index;
        }
        return -1;
    }

    // The element with the smallest value, the first one on ties; the empty value when the
    // list has no element.
    template <class L, class F>
    static Elem<L> GetMin(const L& list, F getValue) {
        return Best(Required(list, "GetMin"), getValue, [](const auto& a, const auto& b) { return a < b; });
    }
    template <class L, class F>
    static Elem<L> GetMax(const L& list, F getValue) {
        return Best(Required(list, "GetMax"), getValue, [](const auto& a, const auto& b) { return a > b; });
    }

private:
    // The first element starts as the best, so a list whose values all lie beyond the float
    // range (or are infinite) still yields an element.
    template <class Rg, class F, class Better>
    static std::ranges::range_value_t<Rg> Best(const Rg& range, F& getValue, Better better) {
        auto it = std::ranges::begin(range);
        const auto end = std::ranges::end(range);
        if (it == end) return {};
        auto best = it;
        auto bestValue = getValue(*it);
        for (++it; it != end; ++it) {
            auto value = getValue(*it);
            if (better(value, bestValue)) {
                best = it;
                bestValue = value;
            }
        }
        return *best;
    }
};
