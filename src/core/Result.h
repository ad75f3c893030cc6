#pragma once

// The one result shape of logic that can fail: the value, or the message the user is to read.
// Logic returns it; the window that called shows the message (through MsgBox) with its own
// style and title. Result<void> is plain success or failure.
//
//   Result<int> r = Sayac(db);   // return Failure{u"..."_s} on failure
//   if (!r)
//       MsgBox(r.error(), vb::Critical, u"DİKKAT"_s);
//
// A failure carries the text exactly as the box shows it; an empty text is a failure that shows
// nothing (the user cancelled, or the box was shown already).

#include <QString>

#include <optional>
#include <utility>

template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_value(std::move(value))
    {}

    static Result failure(QString message)
    {
        Result r;
        r.m_error = std::move(message);
        return r;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T &operator*() const & { return *m_value; }
    const T *operator->() const { return &*m_value; }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }

    // The user's message of a failure; empty on success.
    const QString &error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    QString m_error;
};

template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;

    static Result failure(QString message)
    {
        Result r;
        r.m_failed = true;
        r.m_error = std::move(message);
        return r;
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }

    const QString &error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

// A failure of any Result: `return Failure{u"Dosya bulunamadı."_s};` (success of a
// Result<void>: `return {};`).
struct Failure
{
    QString message;
    template <typename T> operator Result<T>() const { return Result<T>::failure(message); }
};
