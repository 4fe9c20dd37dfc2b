/*
 * Handles a trapped run-time error: asks the user in an Abort, Retry, Ignore box when the mode
 * calls for it, appends a record to the log and returns the answer. Intercetta decides whether a
 * box appears, then passes the outcome to Intercetta_WriteLog. While a OneBoxPerFailure lives, the
 * state behind OneBox() lets one answer serve for later errors too.
 */
#include "data/Errore.h"

#include "data/OneBoxPerFailure.h"

#include "platform/dialogs/DialogService.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

namespace data {

namespace {

const QChar CR = u'\r';

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The log keeps what the library underneath said after the description the user saw.
QString LoggedDescription(const ErrInfo& error) {
    return error.Detail.isEmpty() ? error.Description : error.Description + QStringLiteral(" (") + error.Detail + u')';
}

// The long date and time as an Italian system writes them: "lunedì 14 dicembre 2026", "09:05:03".
QString LongDate(const QDateTime& now) {
    // The locale is fixed, so the day and month names in the log do not follow the system's
    // language.
    return QLocale(QLocale::Italian, QLocale::Italy).toString(now.date(), QStringLiteral("dddd d MMMM yyyy"));
}

QString LongTime(const QDateTime& now) {
    return now.time().toString(QStringLiteral("HH:mm:ss"));
}

// While a OneBoxPerFailure lives: whether it does, and the answer of the box
// it let show (0 before one, and again after "Riprova").
struct OneBoxState {
    bool on = false;
    short given = 0;
};

// Built on first use and shared by the guard object and Intercetta, which have no other link.
OneBoxState& OneBox() {
    static OneBoxState state;
    return state;
}

}  // namespace

// A new object starts with no answer, so one given during an earlier failure is not reused.
OneBoxPerFailure::OneBoxPerFailure() { OneBox() = {true, 0}; }

OneBoxPerFailure::~OneBoxPerFailure() { OneBox() = {}; }

short Errore::Intercetta(const QString& Contesto, short DisplayMode, const QString& Messaggio,
                         const ErrInfo& error) {
    // While dataUnavailable_ is set the box is only counted in unshown_. The mode turns silent, so
    // the caller gets kTermina and the log records the error as not shown.
    if (DisplayMode == kDisplayDialog && dataUnavailable_) {
        ++unshown_;
        DisplayMode = kDisplaySilent;
    }
    OneBoxState& oneBox = OneBox();
    // An earlier Termina or Ignora answers for this error as well; it is still logged, as not
    // shown.
    if (DisplayMode == kDisplayDialog && oneBox.on && oneBox.given != 0) {
        Intercetta_WriteLog(Contesto, kDisplaySilent, oneBox.given, error);
        return oneBox.given;
    }
    const short answer = DisplayMode == kDisplayDialog ? Intercetta_MsgBox(Contesto, Messaggio, error) : kTermina;
    // Riprova is stored as 0, so a retry that fails again brings up a new box instead of repeating
    // itself without asking.
    if (DisplayMode == kDisplayDialog && oneBox.on) oneBox.given = answer == kRiprova ? 0 : answer;
    // Logged after the box closes, because the record includes the answer.
    Intercetta_WriteLog(Contesto, DisplayMode, answer, error);
    return answer;
}

QString Errore::BoxText(const QString& Contesto, const QString& Messaggio, const ErrInfo& error) {
    QString text = QStringLiteral("ERRORE '%1 %2'").arg(error.Number).arg(error.Description);
    text += QString(CR) + CR + QStringLiteral("Generato da ") + error.Source + u',';
    text += CR + QStringLiteral("Nel modulo '") + Contesto + u'\'';
    if (error.Line != 0) text += QStringLiteral(" alla linea ") + QString::number(error.Line);
    if (!Messaggio.isEmpty()) text += QString(CR) + CR + Messaggio;
    return text + u'.';
}

short Errore::Intercetta_MsgBox(const QString& Contesto, const QString& Messaggio, const ErrInfo& error) {
    dialogs::Dialogs().beep();
    const dialogs::Answer answer = dialogs::Dialogs().message({BoxText(Contesto, Messaggio, error),
                                                           dialogs::Buttons::AbortRetryIgnore, dialogs::Icon::None, 0,
                                                           settings::kProgramTitle + QStringLiteral(" Errore")});
    // The number is compared with kTermina, kRiprova and kIgnora, so dialogs::Answer must keep the
    // same values as these.
    return static_cast<short>(answer);
}

// One record is twelve comma-separated fields ended by CR LF, with texts in quotes and the error
// number and line bare. The order of the list is the layout of the log.
QString Errore::LogRecord(const QString& Contesto, short DisplayMode, short answer, const ErrInfo& error,
                          const QString& longDate, const QString& longTime) {
    const QStringList fields = {
        Quoted(settings::kProgramTitle),
        Quoted(settings::ProgramVersion()),
        QString::number(error.Number),
        Quoted(LoggedDescription(error)),
        Quoted(error.Source),
        Quoted(Contesto),
        QString::number(error.Line),
        Quoted(settings::kMakerName),
        Quoted(longDate),
        Quoted(longTime),
        Quoted(Intercetta_DisplayModeText(DisplayMode)),
        Quoted(Intercetta_RispostaText(answer)),
    };
    return fields.join(u',') + QStringLiteral("\r\n");
}

QString Errore::LogFile() {
    return settings::JoinPath(settings::ProgramFolder(), QStringLiteral("Errori.Txt"));
}

void Errore::Intercetta_WriteLog(const QString& Contesto, short DisplayMode, short answer, const ErrInfo& error) {
    // The clock is read once, so date and time cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray record = LogRecord(Contesto, DisplayMode, answer, error, LongDate(now), LongTime(now)).toUtf8();
    // Opening a QFile does not create missing folders, so the folder is made first.
    QDir().mkpath(settings::ProgramFolder());
    QFile log(LogFile());
    // If the log cannot be opened the record is dropped without an error, and the caller still
    // gets its answer.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    log.write(record);
    log.close();
}

QString Errore::Intercetta_DisplayModeText(short DisplayMode) {
    return DisplayMode == kDisplayDialog ? QStringLiteral("Visualizzato") : QStringLiteral("Non visualizzato");
}

QString Errore::Intercetta_RispostaText(short answer) {
    switch (answer) {
    case kTermina: return QStringLiteral("Termina");
    case kRiprova: return QStringLiteral("Riprova");
    case kIgnora: return QStringLiteral("Ignora");
    }
    // An answer outside the three is logged as an empty quoted field.
    return {};
}

// The handler is built on first use, and callers share that one object for the rest of the run.
Errore& ObjErrore() {
    static Errore handler;
    return handler;
}

}  // namespace data
