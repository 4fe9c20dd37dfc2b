#pragma once

// Jet's value of a constant expression, worked out by hand from the rules of
// its operators, for the oracle to hold the translator's answer against.
// Numbers, texts, dates, Null, True and False, in parentheses, with unary
// minus, + - * / \ Mod and &. Anything else is no constant expression here.

#include "platform/dao/DaoError.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/JetText.h"
#include "platform/dao/JetTokenizer.h"
#include "platform/dao/Variant.h"

#include <QString>

#include <cmath>
#include <optional>
#include <vector>

namespace jetfuzz {

struct JetValue {
    enum Kind { Null, Number, Text, Date } kind = Null;
    double number = 0;  // also a date's day count
    QString text;
};

// A run-time error of the expression, with Jet's number.
struct JetError {
    long number;
};

// A value of 10^15 or more, which SQLite may hold as an exact 64-bit integer
// where Jet has a Double, whose text shows 15 digits: the texts differ, and
// the expression is left out.
struct Unpredictable {};

// The value, or the error number when evaluating it fails.
struct JetOutcome {
    JetValue value;
    std::optional<long> error;
};

class JetReference {
public:
    // Nothing when the text is no constant expression of the kinds above.
    static std::optional<JetOutcome> Evaluate(const QString& text) {
        try {
            JetReference reference(dao::jet::Tokenize(text));
            const std::optional<JetValue> value = reference.Concatenation();
            if (!value || reference.Peek().kind != dao::jet::TokenKind::End) return std::nullopt;
            if (reference.error_) return JetOutcome{{}, reference.error_->number};
            return JetOutcome{*value, std::nullopt};
        } catch (const dao::DaoError&) {
            return std::nullopt;
        } catch (const Unpredictable&) {
            return std::nullopt;
        }
    }

private:
    using Kind = dao::jet::TokenKind;
    explicit JetReference(std::vector<dao::jet::Token> tokens) : tokens_(std::move(tokens)) {}

    const dao::jet::Token& Peek() const { return tokens_[pos_]; }
    bool TakeSymbol(QStringView symbol) {
        if (!Peek().IsSymbol(symbol)) return false;
        ++pos_;
        return true;
    }
    bool TakeWord(QStringView word) {
        if (!Peek().IsWord(word)) return false;
        ++pos_;
        return true;
    }

    // Errors found while evaluating are kept until the whole text has been
    // read: a text that is no constant expression raises nothing.
    template <typename Operation>
    std::optional<JetValue> Binary(std::optional<JetValue> left, std::optional<JetValue> right, Operation operation) {
        if (!left || !right) return std::nullopt;
        if (error_) return JetValue{};
        try {
            return operation(*left, *right);
        } catch (const JetError& e) {
            error_ = e;
            return JetValue{};
        }
    }

    static double NumberOf(const JetValue& v) {
        if (v.kind != JetValue::Text) return v.number;
        double number = 0;
        if (!dao::ParseNumber(v.text, number)) throw JetError{13};
        return number;
    }
    static JetValue Num(double n) {
        if (!std::isfinite(n)) throw JetError{6};
        if (std::fabs(n) >= 1e15) throw Unpredictable{};
        return {JetValue::Number, n, {}};
    }
    // A date worked out by a step is held to the second, as the program holds
    // every date (ISO text): the next step starts from that second.
    static JetValue DateValue(double serial) {
        const QDateTime date = dao::jet::DateFromSerial(serial);
        if (!date.isValid()) throw JetError{6};
        return {JetValue::Date, dao::jet::SerialFromDate(date), {}};
    }
    // Dates are stored as ISO text: a text of that form naming a real day and
    // time is a date; an impossible one ("2000-61-01 …") stays a text.
    static JetValue Textual(const QString& text) {
        const std::string utf8 = text.toStdString();
        if (dao::jet::DateText(utf8).isEmpty() || !IsoDate(text).isValid() || !IsoTime(text).isValid())
            return {JetValue::Text, 0, text};
        return {JetValue::Date, IsoSerial(text), {}};
    }
    static QDate IsoDate(const QString& iso) { return QDate::fromString(iso.left(10), u"yyyy-MM-dd"_qs); }
    static QTime IsoTime(const QString& iso) { return QTime::fromString(iso.mid(11), u"HH:mm:ss"_qs); }
    static double IsoSerial(const QString& iso) {
        return dao::jet::SerialFromDate(dao::jet::WallClock(IsoDate(iso), IsoTime(iso)));
    }
    static bool AnyNull(const JetValue& a, const JetValue& b) { return a.kind == JetValue::Null || b.kind == JetValue::Null; }
    static double Whole(const JetValue& v) {
        const double rounded = std::nearbyint(NumberOf(v));
        if (!(std::fabs(rounded) <= 2147483647.0)) throw JetError{6};
        return rounded;
    }
    static QString TextOf(const JetValue& v) {
        switch (v.kind) {
        case JetValue::Text: return v.text;
        case JetValue::Number: return dao::jet::NumberText(v.number);
        case JetValue::Date:
            return dao::jet::DateText(dao::jet::DateFromSerial(v.number).toString(u"yyyy-MM-dd HH:mm:ss"_qs).toStdString());
        default: return {};
        }
    }

    std::optional<JetValue> Concatenation() {
        std::optional<JetValue> out = Additive();
        while (TakeSymbol(u"&")) {
            out = Binary(out, Additive(), [](const JetValue& a, const JetValue& b) {
                if (a.kind == JetValue::Null && b.kind == JetValue::Null) return JetValue{};
                return Textual(TextOf(a) + TextOf(b));
            });
        }
        return out;
    }

    std::optional<JetValue> Additive() {
        std::optional<JetValue> out = Modulo();
        for (;;) {
            if (TakeSymbol(u"+")) {
                out = Binary(out, Modulo(), [](const JetValue& a, const JetValue& b) {
                    if (AnyNull(a, b)) return JetValue{};
                    if (a.kind == JetValue::Text && b.kind == JetValue::Text) return Textual(a.text + b.text);
                    const double sum = NumberOf(a) + NumberOf(b);
                    return a.kind == JetValue::Date || b.kind == JetValue::Date ? DateValue(sum) : Num(sum);
                });
            } else if (TakeSymbol(u"-")) {
                out = Binary(out, Modulo(), [](const JetValue& a, const JetValue& b) {
                    if (AnyNull(a, b)) return JetValue{};
                    const double difference = NumberOf(a) - NumberOf(b);
                    if (a.kind == JetValue::Date && b.kind == JetValue::Date) return Num(difference);
                    return a.kind == JetValue::Date || b.kind == JetValue::Date ? DateValue(difference) : Num(difference);
                });
            } else {
                return out;
            }
        }
    }

    std::optional<JetValue> Modulo() {
        std::optional<JetValue> out = IntegerDivision();
        while (TakeWord(u"Mod")) {
            out = Binary(out, IntegerDivision(), [](const JetValue& a, const JetValue& b) {
                if (AnyNull(a, b)) return JetValue{};
                const double dividend = Whole(a);
                const double divisor = Whole(b);
                if (divisor == 0) throw JetError{11};
                return Num(std::fmod(dividend, divisor));
            });
        }
        return out;
    }

    std::optional<JetValue> IntegerDivision() {
        std::optional<JetValue> out = Multiplicative();
        while (TakeSymbol(u"\\")) {
            out = Binary(out, Multiplicative(), [](const JetValue& a, const JetValue& b) {
                if (AnyNull(a, b)) return JetValue{};
                const double dividend = Whole(a);
                const double divisor = Whole(b);
                if (divisor == 0) throw JetError{11};
                return Num(std::trunc(dividend / divisor));
            });
        }
        return out;
    }

    std::optional<JetValue> Multiplicative() {
        std::optional<JetValue> out = Unary();
        for (;;) {
            if (TakeSymbol(u"*")) {
                out = Binary(out, Unary(), [](const JetValue& a, const JetValue& b) {
                    return AnyNull(a, b) ? JetValue{} : Num(NumberOf(a) * NumberOf(b));
                });
            } else if (TakeSymbol(u"/")) {
                out = Binary(out, Unary(), [](const JetValue& a, const JetValue& b) {
                    if (AnyNull(a, b)) return JetValue{};
                    const double dividend = NumberOf(a);
                    const double divisor = NumberOf(b);
                    if (divisor == 0) throw JetError{dividend == 0 ? 6L : 11L};
                    return Num(dividend / divisor);
                });
            } else {
                return out;
            }
        }
    }

    std::optional<JetValue> Unary() {
        if (++depth_ > 100) return std::nullopt;
        std::optional<JetValue> out;
        if (TakeSymbol(u"-")) {
            out = Binary(Unary(), JetValue{}, [](const JetValue& a, const JetValue&) {
                if (a.kind == JetValue::Null) return JetValue{};
                return a.kind == JetValue::Date ? DateValue(-a.number) : Num(-NumberOf(a));
            });
        } else if (TakeSymbol(u"+")) {
            out = Unary();
        } else {
            out = Primary();
        }
        --depth_;
        return out;
    }

    std::optional<JetValue> Primary() {
        const dao::jet::Token token = Peek();
        if (token.kind == Kind::End) return std::nullopt;
        ++pos_;
        switch (token.kind) {
        case Kind::Number: {
            // Long literals take a form of their own in SQLite: left out.
            if (token.text.size() > 15) return std::nullopt;
            bool ok = false;
            const double number = token.text.toDouble(&ok);
            if (!ok) return std::nullopt;
            return JetValue{JetValue::Number, number, {}};
        }
        case Kind::String: return Textual(token.text);
        case Kind::Date: {
            const QString iso = dao::jet::IsoFromDateLiteral(token.text);
            if (iso.isEmpty()) return std::nullopt;
            return JetValue{JetValue::Date, IsoSerial(iso), {}};
        }
        case Kind::Word:
            if (token.IsWord(u"Null")) return JetValue{};
            if (token.IsWord(u"True")) return JetValue{JetValue::Number, -1, {}};
            if (token.IsWord(u"False")) return JetValue{JetValue::Number, 0, {}};
            return std::nullopt;
        case Kind::Symbol:
            if (token.IsSymbol(u"(")) {
                std::optional<JetValue> inner = Concatenation();
                if (!TakeSymbol(u")")) return std::nullopt;
                return inner;
            }
            return std::nullopt;
        default: return std::nullopt;
        }
    }

    std::vector<dao::jet::Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::optional<JetError> error_;
};

}  // namespace jetfuzz
