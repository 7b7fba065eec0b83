#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// JSON text written a value at a time, as the web page reads the core's
// views and drawings. Each object's members come out in the byte order of
// their keys, whatever order they are written in, so that one value always
// reads as the same text. Strings are UTF-8: a byte that starts no character,
// or each maximal part of a character cut short, is written as U+FFFD, so
// any text the core holds (a value quoted from an address) makes valid JSON.
// Numbers read back exactly: integers as they are, a double in the fewest
// digits that give it back (written with ".0" when whole, in exponent form
// below 1e-4 and from 1e15 on); a double that is not finite is null.
//
// The caller writes a well-formed sequence: inside an object, key() before
// each value; every begin matched by its end.
class JsonWriter {
  public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(bool on);
    void value(double number);
    template <std::integral T>
    requires(!std::same_as<T, bool>) void value(T number) {
        if constexpr (std::signed_integral<T>) {
            integer(static_cast<std::int64_t>(number));
        } else {
            unsignedInteger(static_cast<std::uint64_t>(number));
        }
    }
    void null();
    // A value already written as JSON (another writer's text), as it is.
    void raw(std::string_view json);

    // The text written; the writer starts afresh.
    std::string take();

  private:
    // A member of an object: its key's bytes from `key` to `value`, its
    // value's from `value` to `end`, in the object's text.
    struct Member {
        std::size_t key = 0, value = 0, end = 0;
    };
    struct Open {
        bool object = false;
        bool empty = true;
        std::string text;            // objects: each member's key and value, one after another
        std::vector<Member> members; // objects
    };

    std::string& target();
    Open& push(bool object);
    void pop();
    void beforeValue();
    void integer(std::int64_t number);
    void unsignedInteger(std::uint64_t number);

    std::string text_;
    // What is open, outermost first: the first `depth_`; those beyond are
    // kept for their buffers.
    std::vector<Open> open_;
    std::size_t depth_ = 0;
    std::size_t object_ = 0; // the innermost open object, counted from 1; 0: none
};
