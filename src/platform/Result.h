#pragma once
// Errors as values. A failing operation returns an Error whose message is one
// line meant for a person ("truncated PNG data", "no such resource: Skins/9").
// Result<T> holds either a value or an Error. Failures never throw; asking
// an error for its value (or a value for its error) is a programming fault:
// an assertion in debug builds, std::bad_variant_access otherwise.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace dl {

// What kind of failure a storage write (or, NoFile, a read) was, for callers
// that tell the user more than "it failed"; everything else stays Other.
enum class ErrorCause { Other, NoSpace, ReadOnly, IsFolder, NoFolder, NoFile };

struct Error {
    std::string message;
    ErrorCause cause = ErrorCause::Other;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { assert(ok()); return std::get<0>(v_); }
    const T& value() const& { assert(ok()); return std::get<0>(v_); }
    T&& value() && { assert(ok()); return std::get<0>(std::move(v_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { assert(!ok()); return std::get<1>(v_); }

private:
    std::variant<T, Error> v_;
};

// Result of an operation that yields nothing on success.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { assert(failed_); return error_; }

private:
    Error error_;
    bool failed_ = false;
};

}  // namespace dl
