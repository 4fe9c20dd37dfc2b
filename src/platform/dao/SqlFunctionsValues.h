#pragma once

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <optional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

// Shared by the SQL functions: reading arguments the Jet way and answering.
namespace dao::sqlfn {

// Text a value takes where Jet turns it into text: numbers in Italian form,
// stored dates as "05/03/2001"; nothing for Null.
std::optional<QString> JetTextOf(sqlite3_value* value);

// A date as the functions read and show it: the calendar day and the time on
// the clock, which need no time zone (and no reading of it for every row).
struct WallDate {
    QDate date;
    QTime time;
};

// A date argument: stored ISO text, "dd/mm/yyyy" text or a day number
// counted from 12/30/1899. Nothing for Null; throws TypeMismatch otherwise.
std::optional<WallDate> DateOf(sqlite3_value* value);

// A number argument: numbers as they are, text read in Italian form
// ("1.234,5"). Nothing for Null; throws TypeMismatch otherwise.
std::optional<double> NumberOf(sqlite3_value* value);

// The run-time errors of the Jet functions.
struct TypeMismatch {};
struct InvalidUseOfNull {};
struct InvalidArgument {};
struct Overflow {};
struct DivisionByZero {};

// Fails the statement with the engine's text of a run-time error number.
void Fail(sqlite3_context* context, long number);

void ResultText(sqlite3_context* context, const QString& text);
void ResultDate(sqlite3_context* context, const QDateTime& dateTime);

// A scalar function whose body may throw the errors above.
using Body = void (*)(sqlite3_context*, int, sqlite3_value**);
struct Function {
    const char* name;
    int arguments;  // -1: any number
    Body body;
    bool deterministic = true;
};
void Register(sqlite3* db, std::initializer_list<Function> functions);

void RegisterTextFunctions(sqlite3* db);
void RegisterDateFunctions(sqlite3* db);
void RegisterNumberFunctions(sqlite3* db);
void RegisterFormatFunction(sqlite3* db);
void RegisterArithmeticFunctions(sqlite3* db);

}  // namespace dao::sqlfn
