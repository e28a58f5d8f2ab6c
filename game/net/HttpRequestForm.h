#pragma once
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "game/net/HttpField.h"

// Records as name=value pairs joined by ampersands (query strings and form bodies).
//
// Values keep their bytes, with two guards against injection: a name or value holding CR, LF
// or NUL is refused (std::invalid_argument), and the bytes that would start another pair or
// end the query ('&', '#', '=' in names, spaces and other control bytes) are percent-encoded.
// Everything else, '%' included, passes as it is, so pre-encoded values still work.
class HttpRequestForm {
public:
    // Empty for a record without fields.
    static std::string GetString(const HttpFields& o);

    // The fields of a described record in declaration order, each as its value's text form
    // (texts as they are, numbers, "True"/"False"; null as absent).
    template <vr::DescribedRecord T>
    static HttpFields Fields(const T& record) {
        HttpFields out;
        NoReferences context;
        for (const vr::FieldInfo& f : vr::recordFields<T>()) out.push_back({f.name, TextOf(f.write(&record, context))});
        return out;
    }

    // One name or value made safe for a query or form.
    static std::string Escape(std::string_view text, bool isName);
    // Refuses CR, LF and NUL, the bytes that split a header or a request line.
    static void RejectLineBreaks(std::string_view text, std::string_view what);

private:
    struct NoReferences : vr::FieldWriteContext {
        std::optional<std::string> objectPath(const vr::Object*) override { return std::nullopt; }
    };
    static std::optional<std::string> TextOf(const vr::Json& value);
};
