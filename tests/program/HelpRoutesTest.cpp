#include "support/ProgramFixture.h"

#include "platform/settings/Paths.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

// Every help page says where its window opens from ("Si apre da:"), and each
// route it names is one a user can take: a menu path whose items all show
// and can be chosen in the menus as the program shows them, or a named route
// that is not a menu (a branch of the tree view, a button of a window).
namespace {

QDir HelpFolder() { return QDir(settings::ShareFolder() + "/help"); }

// The routes of the page's "Si apre da:" paragraph, as a user reads them; none when it has none.
QStringList Routes(const QString& page) {
    QFile file(HelpFolder().filePath(page));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString html = QString::fromUtf8(file.readAll());
    static const QRegularExpression paragraph(QStringLiteral("<p>Si apre da: (.*?)</p>"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression route(QStringLiteral("<span class=\"voce\">(.*?)</span>"));
    QStringList routes;
    const QRegularExpressionMatch found = paragraph.match(html);
    if (!found.hasMatch()) return routes;
    for (auto match = route.globalMatch(found.captured(1)); match.hasNext();)
        routes << QTextDocumentFragment::fromHtml(match.next().captured(1)).toPlainText();
    return routes;
}

// The menu path of a route, its shortcut in brackets left out ("Record > Trova (Ctrl+F)").
QString MenuPath(const QString& route) {
    static const QRegularExpression shortcut(QStringLiteral(" \\([^()]*\\)$"));
    return QString(route).remove(shortcut);
}

bool NamedRoute(const QString& route) {
    return route.startsWith(QStringLiteral("Vista ad albero: ")) || route.startsWith(QStringLiteral("Finestra \""));
}

// With a condominium open and a data window active, as when the Record menu shows.
TEST(HelpRoutes, EveryRouteOfEveryPageIsAMenuPathAUserCanChooseOrANamedRoute) {
    ProgramFixture program;
    program.SeedCondominium();
    int pagesWithRoutes = 0;
    EXPECT_EQ(program.RunProgram([&](shell::frmMain&, UserDriver& user) {
                  ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Condominio")));
                  const QStringList pages = HelpFolder().entryList({QStringLiteral("*.html")}, QDir::Files);
                  ASSERT_GT(pages.size(), 40);
                  for (const QString& page : pages) {
                      const QStringList routes = Routes(page);
                      if (!routes.isEmpty()) ++pagesWithRoutes;
                      for (const QString& route : routes) {
                          SCOPED_TRACE(page.toStdString() + ": " + route.toStdString());
                          if (route.contains(QStringLiteral(" > ")))
                              EXPECT_TRUE(user.CanChoose(MenuPath(route)));
                          else
                              EXPECT_TRUE(NamedRoute(route));
                      }
                  }
              }),
              0);
    EXPECT_GT(pagesWithRoutes, 40);
}

}  // namespace
