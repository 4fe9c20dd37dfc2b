#pragma once
#include <QString>

// Every settings key the program knows, as stored. All live under the maker's
// application except "UltimoCondominio", which lives under the product's.
namespace settings::keys {

inline const QString Password = QStringLiteral("Password");
inline const QString MasterPassword = QStringLiteral("MasterPassword");
inline const QString DBPath = QStringLiteral("DBPath");
inline const QString DBBackupOk = QStringLiteral("DBBackupOk");
inline const QString DBBackupBound = QStringLiteral("DBBackupBound");
inline const QString MainBackColor = QStringLiteral("MainBackColor");
inline const QString DrawBackColor = QStringLiteral("DrawBackColor");
inline const QString WindowCascade = QStringLiteral("WindowCascade");
inline const QString WindowMaximized = QStringLiteral("WindowMaximized");
inline const QString WindowResizeFonts = QStringLiteral("WindowResizeFonts");
inline const QString ReportRefresh = QStringLiteral("ReportRefresh");
inline const QString ElencoCondominioView = QStringLiteral("ElencoCondominio.View");
inline const QString TrovaTesto = QStringLiteral("TrovaTesto");
// Followed by a file extension: the folder of the last export of that kind.
inline const QString ShowSaveFile = QStringLiteral("ShowSaveFile");
inline const QString UltimoCondominio = QStringLiteral("UltimoCondominio");  // App::Product

}  // namespace settings::keys
