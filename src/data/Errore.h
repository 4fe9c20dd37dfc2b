#pragma once
#include "data/ErrInfo.h"

#include <QString>

namespace data {

// The answers of the error box, as the abort/retry/ignore box returns them.
inline constexpr short kTermina = 3;  // leave the procedure
inline constexpr short kRiprova = 4;  // run the failing step again
inline constexpr short kIgnora = 5;   // go on with the next step

inline constexpr short kDisplaySilent = 0;
inline constexpr short kDisplayDialog = 1;

// The program-wide error handler: shows a trapped error to the user in the
// abort/retry/ignore box (or not, in silent mode), appends one record to the
// log "Errori.Txt" in the program folder, and returns the answer.
//
// When the log cannot be written (a read-only folder, a full disk, a folder in
// the way) the record is lost without a word: the handler cannot report its own
// failure through itself, and the trapping procedure still gets its answer.
//
// While the data are unavailable (the open failed and told the user once) a
// box would only repeat that the data cannot be reached: a failure is then
// written to the log as not shown and answered Termina, and counted, so that
// a window that could not read its data says so once in words of its own.
class Errore {
public:
    short Intercetta(const QString& Contesto, short DisplayMode, const QString& Messaggio, const ErrInfo& error);

    void setDataUnavailable(bool unavailable) { dataUnavailable_ = unavailable; }
    bool DataUnavailable() const { return dataUnavailable_; }
    // The boxes left unshown so far because the data were unavailable.
    int Unshown() const { return unshown_; }

    // The text of the error box.
    static QString BoxText(const QString& Contesto, const QString& Messaggio, const ErrInfo& error);
    // One log record, ended by CR LF, with the date and time given.
    static QString LogRecord(const QString& Contesto, short DisplayMode, short answer, const ErrInfo& error,
                             const QString& longDate, const QString& longTime);
    // The full name of the log.
    static QString LogFile();

private:
    short Intercetta_MsgBox(const QString& Contesto, const QString& Messaggio, const ErrInfo& error);
    void Intercetta_WriteLog(const QString& Contesto, short DisplayMode, short answer, const ErrInfo& error);
    static QString Intercetta_DisplayModeText(short DisplayMode);
    static QString Intercetta_RispostaText(short answer);

    bool dataUnavailable_ = false;
    int unshown_ = 0;
};

// The one handler of the program, created on first use and never released.
Errore& ObjErrore();

}  // namespace data
