#pragma once
// JSON text written as it goes, for the command line's reports and the
// exports: objects, arrays, keys and values in order, the commas put in by
// the writer. Strings are UTF-8 (or UTF-16, converted); '"', '\' and the
// control characters below U+0020 are escaped (as \u00xx), nothing else.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Compact: {"a":1,"b":[1,2]}; Spaced: {"a": 1, "b": [1, 2]}.
enum class JsonSpacing { Compact, Spaced };

// How an array lays out its elements: on the line, or each on a line of its
// own, indented by one space, the closing bracket on a line of its own
// ("[\n {...},\n {...}\n]"; an empty array stays "[]").
enum class JsonLines { Inline, OnePerLine };

class JsonWriter {
public:
    explicit JsonWriter(JsonSpacing spacing = JsonSpacing::Compact) : spacing_(spacing) {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray(JsonLines lines = JsonLines::Inline);
    JsonWriter& endArray();
    // The name of the next value in the open object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view utf8);
    JsonWriter& value(const char* utf8) { return value(std::string_view(utf8)); }
    JsonWriter& value(const std::string& utf8) { return value(std::string_view(utf8)); }
    JsonWriter& value(std::u16string_view text);
    JsonWriter& value(const std::u16string& text) { return value(std::u16string_view(text)); }
    JsonWriter& value(const char16_t* text) { return value(std::u16string_view(text)); }
    // Any other pointer would be taken for a bool.
    template <typename T>
    JsonWriter& value(const T*) = delete;
    JsonWriter& value(bool b);
    JsonWriter& value(std::nullptr_t);
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    JsonWriter& value(T n)
    {
        if constexpr (std::signed_integral<T>)
            return number(std::to_string(static_cast<long long>(n)));
        else
            return number(std::to_string(static_cast<unsigned long long>(n)));
    }

    // A number with a fixed count of decimals: 0.25 with two.
    JsonWriter& decimal(double v, int places);

    // key(name) then value(v).
    template <typename T>
    JsonWriter& field(std::string_view name, const T& v)
    {
        return key(name).value(v);
    }
    // An array of the values, on the line.
    template <typename Range>
    JsonWriter& array(const Range& values)
    {
        beginArray();
        for (const auto& v : values)
            value(v);
        return endArray();
    }

    // What has been written so far.
    const std::string& text() const { return out_; }

private:
    struct Open {
        bool object = false;
        JsonLines lines = JsonLines::Inline;
        bool empty = true;
    };
    JsonWriter& number(const std::string& digits);
    void beforeValue();
    JsonWriter& close(char bracket);

    JsonSpacing spacing_;
    std::string out_;
    std::vector<Open> open_;
    bool afterKey_ = false;
};

// A JSON string literal, quoted and escaped as the writer writes it.
std::string jsonString(std::string_view utf8);

} // namespace velmora
