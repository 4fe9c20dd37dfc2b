/*
 * Stores a report window's look in a style file and brings it back. Values without a place of
 * their own in the style travel in the indents and spacings of "Normal", so StyleSave and
 * StyleLoad must use the same pairing: a change in one needs the same change in the other. Both
 * run as steps under RunSteps, whose error callback turns the result to false.
 */
#include "reports/ReportStyles.h"

#include "data/Steps.h"
#include "data/ui/ReportForm.h"
#include "platform/printer/Document.h"
#include "platform/printer/Error.h"
#include "platform/printer/Preview.h"
#include "platform/settings/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace reports {

namespace {

const QString kNormal = QStringLiteral("Normal");

// Last step of a load: left in place, a colour number would act as the indent of the next
// paragraph printed.
void ClearParkedValues(printer::Document& preview) {
    preview.setIndentFirst(0.0);
    preview.setIndentLeft(0.0);
    preview.setIndentRight(0.0);
    preview.setSpaceBefore(0.0);
    preview.setSpaceAfter(0.0);
}

}  // namespace

QString StylesFolder() { return settings::JoinPath(settings::ProgramFolder(), QStringLiteral("Styles")); }

QString StyleFile(const QString& name) { return settings::JoinPath(StylesFolder(), name); }

bool StyleSave(data::ReportForm& window) {
    bool result = true;
    printer::Document& preview = window.vspRpt()->document();
    data::RunSteps({QStringLiteral("StyleSave"), data::kDisplayDialog, [&](const data::ErrInfo&) { result = false; }},
                   {[&] {
                        // mkpath also returns true when the folder already exists, so only a
                        // folder that cannot be made raises the error.
                        if (!QDir().mkpath(StylesFolder())) throw printer::Error(75, QStringLiteral("Errore di accesso al percorso/file"));
                    },
                    [&] {
                        // These settings serve only as carriers here. The whole numbers among them
                        // fit a double exactly, so the casts back to int in StyleLoad lose
                        // nothing.
                        preview.setIndentFirst(window.FontSizePerc);
                        preview.setIndentLeft(double(preview.HdrColor()));
                        preview.setIndentRight(double(preview.BackColor()));
                        preview.setSpaceBefore(double(preview.PaperSize()));
                        preview.setSpaceAfter(double(preview.Orientation()));
                    },
                    [&] {
                        // The style is added after the values are parked, because it takes the
                        // settings the document has at that moment; added earlier it would miss
                        // them.
                        preview.AddStyle(kNormal, printer::GroupAll);
                        preview.ApplyStyle(kNormal);
                        preview.SaveStyles(StyleFile(window.Caption()));
                    }});
    return result;
}

bool StyleLoad(data::ReportForm& window) {
    // The caption names the file, so it must be final by now; Form_Load sets the mode's caption
    // before it calls this.
    const QFileInfo file(StyleFile(window.Caption()));
    if (!file.isFile()) return false;
    bool result = true;
    printer::Document& preview = window.vspRpt()->document();
    data::RunSteps({QStringLiteral("StyleLoad"), data::kDisplayDialog, [&](const data::ErrInfo&) { result = false; }},
                   {[&] {
                        // Loading alone does not put the values into the document's settings: the
                        // style must be applied before the next step reads them.
                        preview.LoadStyles(file.filePath());
                        preview.ApplyStyle(kNormal);
                    },
                    [&] {
                        // Reads the carriers in the order StyleSave filled them, and before the
                        // last step sets them to 0.
                        window.FontSizePerc = preview.IndentFirst();
                        preview.setHdrColor(int(preview.IndentLeft()));
                        preview.setBackColor(int(preview.IndentRight()));
                        preview.setPaperSize(int(preview.SpaceBefore()));
                        preview.setOrientation(int(preview.SpaceAfter()));
                    },
                    [&] { ClearParkedValues(preview); }});
    return result;
}

}  // namespace reports
