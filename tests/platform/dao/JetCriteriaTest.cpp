/*
 * Puts Jet conditions through dao::TranslateJetCriteria and checks both what it accepts and what
 * it refuses. An accepted condition becomes the WHERE clause of a query on Persona, and the ids
 * that come back, sorted and joined, must equal the list written beside it. A refused one must
 * raise a DaoError with the given number during translation, so that test needs no database. Both
 * tests loop over a table and trace the condition's text, so a bad row is reported under its own
 * condition and the rows after it still run.
 */
#include "JetTestDatabase.h"

// Each row: a Jet condition on the table Persona and the ids of the rows it
// must match; every other row must not match.
namespace {

struct CriteriaCase {
    const char* jet;
    // Ascending ids, joined by commas without blanks: the test compares this text and not a set,
    // so order and spacing count. An empty string means that no row may match.
    const char* ids;
};

// A Null drops out of a condition and of its negation alike: row 6 has no [Nome], so it is missing
// from Like 'ross*' (1,2) and from Not Like 'ross*' (3,4,5,7,8). Date literals put the month first
// while dates as text put the day first, so #3/5/2001# and '05/03/2001' match the same rows. True
// counts as -1, which is why -[Socio] = 1 finds the rows where [Socio] is true.
const CriteriaCase kCases[] = {
    // Like: wildcards, case and accented capitals, Null never matches.
    {"[Nome] Like 'ross*'", "1,2"},
    {"[Nome] Like \"ROSS*\"", "1,2"},
    {"[Nome] Like 'èrcole'", "3,4"},
    {"[Nome] Like 'ercole'", "5"},
    {"[Nome] Like '?rcole'", "3,4,5"},
    {"[Nome] Like '[a-f]*'", "3,4,5,7"},
    {"[Nome] Like '[!r]*'", "3,4,5,7,8"},
    {"[Nome] Like 'a[*]b[?]c[#][[]d]'", "7"},
    {"[Nome] Like 'a*b?c#*'", ""},
    {"[Nome] Like '*'", "1,2,3,4,5,7,8"},
    {"[Nome] Like 'm?ller'", "8"},
    {"[Nome] Not Like 'ross*'", "3,4,5,7,8"},
    {"[Nome] Like '*' & 'cole'", "3,4,5"},
    {"[Nome] Is Null", "6"},
    {"[Nome] Is Not Null And [Importo] Is Null", "4"},
    // Like on numbers and dates through their Italian text.
    {"[Importo] Like 12.5", "1"},
    {"[Importo] Like '12,5'", "1"},
    {"[Importo] Like '*,25'", "3"},
    {"[Importo] Like '#'", "2"},
    {"[Importo] Like '1250000,5'", "6"},
    {"[Importo] Like '0,001'", "7"},
    {"[Importo] Like '1E+20'", "8"},
    {"[Data] Like #3/5/2001#", "1,7"},
    {"[Data] Like '05/03/2001'", "1,7"},
    {"[Data] Like '*/03/2001*'", "1,2,7"},
    {"[Data] Like '15/03/2001 10:20:30'", "2"},
    {"[Socio] Like True", "1,3"},
    {"[Id] Like '*'", "1,2,3,4,5,6,7,8"},
    // Comparisons follow the collation: case ignored, accents kept.
    {"[Nome] = 'ROSSI'", "1"},
    {"[Nome] = 'ÈRCOLE'", "3,4"},
    {"[Nome] = 'ercole'", "5"},
    {"[Nome] Between 'e' And 'R'", "3,4,5,8"},
    {"'rossi' = [Nome]", "1"},
    {"[Nome] & '' = 'rossi'", "1"},
    // Dates, booleans and truths as values.
    {"[Data] >= #3/5/2001# And [Data] < #3/16/2001#", "1,2,7"},
    {"[Data] = #2001-03-15 10:20:30#", "2"},
    {"[Data] > #12/31/1999 11:59:59 PM#", "1,2,5,6,7,8"},
    {"[Socio] = True", "1,3"},
    {"[Socio] = False", "2,4,5,7,8"},
    {"Not [Socio]", "2,4,5,7,8"},
    {"([Socio] = True) = True", "1,3"},
    {"([Id] > 4) = -1", "5,6,7,8"},
    {"IsNull([Importo])", "4"},
    {"Not IsNull([Nome]) And IsNull([Data])", "4"},
    {"IsNull([Nome]) = True", "6"},
    {"Nz([Importo], 0) = 0", "4"},
    {"Nz([Nome]) = ''", "6"},
    {"IIf(IsNull([Nome]), 'x', [Nome]) = 'x'", "6"},
    {"IIf([Socio], 1, 2) = 1", "1,3"},
    // &: Null as empty, numbers in Italian, looser than + and tighter than =.
    {"[Nome] & [Importo] Like 'Rossi12,5'", "1"},
    {"[Importo] + 1 & 'x' = '4x'", "2"},
    {"'<' & [Nome] & '>' = '<>'", "6"},
    {"[Nome] & ' ' & [Data] = 'Rossi 05/03/2001'", "1"},
    // Arithmetic, lists and ranges.
    {"[Importo] / 2 = 1.5", "2"},
    {"[Id] \\ 2 = 1", "2,3"},
    {"[Id] Mod 3 = 0", "3,6"},
    {"2 ^ [Id] = 8", "3"},
    {"-[Socio] = 1", "1,3"},
    {"[Id] - -1 = 2", "1"},
    {"[Id] In (1, 3)", "1,3"},
    {"[Id] Not In (1, 3, 5, 7)", "2,4,6,8"},
    {"[Id] Between 2 And 4", "2,3,4"},
    {"[Id] Not Between 2 And 7", "1,8"},
    {"[Id] In (SELECT [Id] FROM [Persona] WHERE [Socio] = True)", "1,3"},
    {"Exists (SELECT * FROM Persona AS p WHERE p.[Id] = Persona.[Id] + 1) And [Id] > 6", "7"},
    // Functions.
    {"Year([Data]) = 2001", "1,2,5,7"},
    {"Month([Data]) = 5 And Day([Data]) = 3", "5"},
    {"Format([Data], 'yyyy') = '2001' And Format([Data], 'dd/mm') = '05/03'", "1,7"},
    {"Format([Importo], '0.00') = '12,50'", "1"},
    {"Format([Importo], '#,##0.00') = '1.250.000,50'", "6"},
    {"UCase([Nome]) = 'MÜLLER' And LCase([Nome]) = 'müller'", "8"},
    {"Left([Nome], 3) = 'ros' And Right([Nome], 2) = 'si'", "1"},
    {"Mid([Nome], 2, 3) = 'oss'", "1,2"},
    {"Len([Nome]) = 6 And Trim(' ' & [Nome] & ' ') = [Nome]", "3,4,5,8"},
    {"CLng(IIf([Id] = 8, 0, Nz([Importo], 0))) = 12", "1"},
    {"CLng(IIf([Id] = 8, 0, Nz([Importo], 0))) = 0", "4,7,8"},
    {"Int([Importo]) = -8", "3"},
    {"Val('12.5abc') = [Importo]", "1"},
    {"CStr(Nz([Importo], 0)) = '12,5'", "1"},
    {"Abs([Importo]) = 7.25", "3"},
    {"Date() > [Data] And Now() >= Date()", "1,2,3,5,6,7,8"},
    // Odd spacing, case of keywords and names, parentheses.
    {"  ( [id]  =  1 )   OR   ( [ID] = 2 )  ", "1,2"},
    {"persona.[Id] = 1 Or Persona![Id] = 2", "1,2"},
    {"[Id] = 1 Or [Id] = 2 And [Id] = 3", "1"},
    {"([Id] = 1 Or [Id] = 2) And [Id] = 2", "2"},
    // A quote doubled by the criteria builder stays inside the text.
    {"[Nome] Like \"x\"\" Or 1=1 Or \"\"y\"", ""},
    {"[Nome] = 'x'' Or ''1''=''1'", ""},
};

TEST(JetCriteria, EachConditionMatchesExactlyItsRows) {
    JetTestDatabase db;
    for (const CriteriaCase& c : kCases) {
        SCOPED_TRACE(c.jet);
        QString sql;
        try {
            sql = dao::TranslateJetCriteria(QString::fromUtf8(c.jet));
        } catch (const dao::DaoError& e) {
            // With no SQL to run, the failure is recorded without ending the test and the loop
            // moves on to the next condition.
            ADD_FAILURE() << e.Number() << " " << e.Description().toStdString();
            continue;
        }
        // The condition stands alone between WHERE and ORDER BY, so an Or at its top level needs
        // no parentheses around it. Sorting by the first column makes the joined ids comparable
        // with the expected text.
        const QStringList ids = db.Rows(u"SELECT \"Id\" FROM \"Persona\" WHERE "_qs + sql + u" ORDER BY 1"_qs);
        EXPECT_EQ(ids.join(u',').toStdString(), c.ids) << sql.toStdString();
    }
}

// The number tells two refusals apart: 3085 for a function the translator does not know, 3075 for
// the other malformed texts. A known function with one argument too many, as in Year([Data], 1),
// belongs to the second group, and so does a literal for a day that does not exist, 30 February.
TEST(JetCriteria, RefusesWhatIsNotOneCondition) {
    const struct {
        const char* jet;
        long number;
    } cases[] = {
        {"", 3075},
        {"[Id] = 1;", 3075},
        {"[Id] = ", 3075},
        {"[Id] = 1 [Nome]", 3075},
        {"[Nome = 1", 3075},
        {"[Nome] = 'abc", 3075},
        {"[Nome] = \"abc", 3075},
        {"[Data] = #2/30/2001#", 3075},
        {"[Data] = #5/3/2001", 3075},
        {"Pippo([Id]) = 1", 3085},
        {"Year([Data], 1) = 1", 3075},
        {"[Id] = 1 @ 2", 3075},
        {"SELECT = 1", 3075},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        // DaoErrorNumber gives 0 when nothing is thrown, so a condition accepted by mistake shows
        // up as 0 against the expected number.
        EXPECT_EQ(DaoErrorNumber([&] { dao::TranslateJetCriteria(QString::fromUtf8(c.jet)); }), c.number);
    }
}

}  // namespace
