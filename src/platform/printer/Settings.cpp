/*
 * Gives access to the fields of Settings by name, through one static table that pairs a name with
 * a member pointer, a style group and, for some integers, an allowed range. ReadSetting and
 * WriteSetting look the name up in a lower-cased hash built from that table on first use, then act
 * on the type held in the member variant. Writing converts and checks the value before storing it,
 * so a rejected value leaves the field as it was. SettingNames and SettingGroup open the same
 * table to code that handles settings group by group.
 */
#include "platform/printer/Settings.h"

#include "platform/printer/Error.h"
#include "platform/printer/Measure.h"

#include <QHash>
#include <variant>
#include <vector>

namespace printer {

// QRgb holds red and blue the other way round, so the bytes are taken apart and put together
// again. Bits above the low 24 are ignored, and qRgb makes the result opaque.
QRgb ToRgb(int c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// Alpha is dropped, so the result lies between 0 and 0xFFFFFF.
int FromRgb(QRgb rgb) { return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16); }

namespace {

struct Range { int low, high; };

using Member = std::variant<QString Settings::*, bool Settings::*, int Settings::*, float Settings::*,
                            double Settings::*>;

// The type held by the member variant decides how WriteSetting converts a value. The range has
// inclusive ends and is checked for int members only.
struct Def {
    const char* name;
    int group;
    Member member;
    Range range{INT_MIN, INT_MAX};
};

// Built once and not changed afterwards, so the Def pointers kept by find() stay valid. The order
// of the entries is the order SettingNames() returns.
const std::vector<Def>& defs() {
    static const std::vector<Def> table = {
        {"FontName", GroupFont, &Settings::FontName},
        {"FontSize", GroupFont, &Settings::FontSize},
        {"FontBold", GroupFont, &Settings::FontBold},
        {"FontItalic", GroupFont, &Settings::FontItalic},
        {"FontUnderline", GroupFont, &Settings::FontUnderline},
        {"FontStrikethru", GroupFont, &Settings::FontStrikethru},
        {"TextColor", GroupColors, &Settings::TextColor},
        {"TextAlign", GroupParagraph, &Settings::TextAlign, {0, 8}},
        {"IndentFirst", GroupParagraph, &Settings::IndentFirst},
        {"IndentLeft", GroupParagraph, &Settings::IndentLeft},
        {"IndentRight", GroupParagraph, &Settings::IndentRight},
        {"SpaceBefore", GroupParagraph, &Settings::SpaceBefore},
        {"SpaceAfter", GroupParagraph, &Settings::SpaceAfter},
        {"TableBorder", GroupPen, &Settings::TableBorder, {0, 10}},
        {"PageBorder", GroupPen, &Settings::PageBorder, {0, 9}},
        {"PenStyle", GroupPen, &Settings::PenStyle, {0, 6}},
        {"PenColor", GroupPen, &Settings::PenColor},
        {"PenWidth", GroupPen, &Settings::PenWidth},
        {"BrushStyle", GroupPen, &Settings::BrushStyle, {0, 7}},
        {"BrushColor", GroupPen, &Settings::BrushColor},
        {"BackColor", GroupColors, &Settings::BackColor},
        {"HdrColor", GroupColors, &Settings::HdrColor},
        {"HdrFontName", GroupHeader, &Settings::HdrFontName},
        {"HdrFontSize", GroupHeader, &Settings::HdrFontSize},
        {"HdrFontBold", GroupHeader, &Settings::HdrFontBold},
        {"HdrFontItalic", GroupHeader, &Settings::HdrFontItalic},
        {"HdrFontUnderline", GroupHeader, &Settings::HdrFontUnderline},
        {"HdrFontStrikethru", GroupHeader, &Settings::HdrFontStrikethru},
        {"Header", GroupHeader, &Settings::Header},
        {"Footer", GroupHeader, &Settings::Footer},
        {"PaperSize", GroupPage, &Settings::PaperSize},
        {"Orientation", GroupPage, &Settings::Orientation, {0, 1}},
        {"MarginLeft", GroupPage, &Settings::MarginLeft},
        {"MarginRight", GroupPage, &Settings::MarginRight},
        {"MarginTop", GroupPage, &Settings::MarginTop},
        {"MarginBottom", GroupPage, &Settings::MarginBottom},
        {"ExportFile", 0, &Settings::ExportFile},
        {"ExportFormat", 0, &Settings::ExportFormat},
    };
    return table;
}

// Throws for an unknown name, so callers can use the reference without a check.
const Def& find(const QString& name) {
    static const QHash<QString, const Def*> byName = [] {
        QHash<QString, const Def*> h;
        for (const Def& d : defs()) h.insert(QString::fromLatin1(d.name).toLower(), &d);
        return h;
    }();
    const Def* d = byName.value(name.toLower());
    if (!d) throw Error(InvalidCall, QStringLiteral("Proprietà sconosciuta: %1").arg(name));
    return *d;
}

[[noreturn]] void invalid(const QString& name, const QVariant& v) {
    throw Error(InvalidValue, QStringLiteral("Valore non valido per %1: %2").arg(name, v.toString()));
}

// Accepts what QVariant can convert, so the text "12" gives 12 while "abc" throws.
double toNumber(const QString& name, const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) invalid(name, v);
    return d;
}

bool validPaper(int code) {
    return code == PaperLetter || code == PaperLegal || code == PaperA3 || code == PaperA4 || code == PaperA5;
}

}  // namespace

// The lambda is instantiated for each member type, so the result carries the field's own type;
// toJson() for style files relies on this.
QVariant ReadSetting(const Settings& s, const QString& name) {
    return std::visit([&](auto member) { return QVariant::fromValue(s.*member); }, find(name).member);
}

void WriteSetting(Settings& s, const QString& name, const QVariant& v) {
    const Def& d = find(name);
    // The table's spelling, so error messages name the setting the same way whatever case the
    // caller used.
    const QString n = QString::fromLatin1(d.name);
    if (auto m = std::get_if<QString Settings::*>(&d.member)) {
        s.**m = v.toString();
    } else if (auto m = std::get_if<bool Settings::*>(&d.member)) {
        // Any text but "0" or "false" (in any case) counts as true, so "-1" does; other types go
        // through QVariant.
        s.**m = v.typeId() == QMetaType::QString ? (v.toString() != u"0" && v.toString().compare(u"false", Qt::CaseInsensitive) != 0)
                                                  : v.toBool();
    } else if (auto m = std::get_if<float Settings::*>(&d.member)) {
        s.**m = float(toNumber(n, v));
    } else if (auto m = std::get_if<double Settings::*>(&d.member)) {
        // Only double members take measure texts; a font size is a float and must be a plain
        // number.
        s.**m = v.typeId() == QMetaType::QString ? ParseMeasure(v.toString()) : toNumber(n, v);
    } else if (auto m = std::get_if<int Settings::*>(&d.member)) {
        const double number = toNumber(n, v);
        const int i = int(number);
        // The cast cuts off fractions, so comparing with the original rejects them: 2.5 becomes 2
        // and differs. TextAlign 8 passes its range and 9 throws.
        if (i != number || i < d.range.low || i > d.range.high) invalid(n, v);
        // The paper codes have gaps, which a low and high bound cannot express: 10 lies between A4
        // and A5 and is refused here.
        if (d.member == Member(&Settings::PaperSize) && !validPaper(i)) invalid(n, v);
        s.**m = i;
    }
}

QStringList SettingNames() {
    QStringList names;
    for (const Def& d : defs()) names << QString::fromLatin1(d.name);
    return names;
}

int SettingGroup(const QString& name) { return find(name).group; }

}  // namespace printer
