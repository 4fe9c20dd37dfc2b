#pragma once

#include <QString>

// The engine's errors for SQL it cannot read, with its numbers and texts.
namespace dao::jet {

[[noreturn]] void ThrowSyntaxError(const QString& expression);      // 3075
[[noreturn]] void ThrowDateSyntaxError(const QString& expression);  // 3075
[[noreturn]] void ThrowUndefinedFunction(const QString& name);      // 3085
[[noreturn]] void ThrowWrongArgumentCount(const QString& function);  // 3075
[[noreturn]] void ThrowInvalidStatement();                          // 3129
[[noreturn]] void ThrowFromClauseError();                           // 3131
[[noreturn]] void ThrowTextAfterEnd();                              // 3142
[[noreturn]] void ThrowTooComplex();                                // 3360
// A construct the translator does not give Jet's rows for.
[[noreturn]] void ThrowNotSupported(const QString& construct);     // 3251

}  // namespace dao::jet
