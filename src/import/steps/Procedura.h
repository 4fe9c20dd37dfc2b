#pragma once
#include "data/Steps.h"
#include "platform/ObjectPtr.h"

#include <QString>

#include <initializer_list>

// A trapped procedure of the imports. Its steps run under its name with the
// program's error convention (Riprova repeats a step, Ignora goes on with the
// next, Termina leaves); it has failed once left by Termina or once a
// procedure it called has failed, which reported its own error already. After
// a failure no further step runs, so the caller's transaction can be undone.
//
//   Procedura p(QStringLiteral("Importa_Fornitore"));
//   p.Passi({[&] { rs = Apri(...); }, [&] { file = ...; }});
//   for (int n = 1; n <= count && p.Riuscita(); ++n)
//       p.Passi({[&] { ...; p.Esito(ScriviLegame(...)); }});
//   return p.Riuscita();
namespace imports {

class Procedura {
public:
    explicit Procedura(QString nome) : trap_{std::move(nome)} {}

    // Runs the steps in order, each under the procedure's name, until one is
    // left by Termina or the procedure has failed. False once it has.
    bool Passi(std::initializer_list<data::Step> passi);
    // The result of a procedure called from a step: its failure fails this one.
    void Esito(bool riuscito) {
        if (!riuscito) fallita_ = true;
    }
    bool Riuscita() const { return !fallita_; }

private:
    data::Trap trap_;
    bool fallita_ = false;
};

// What an earlier step made: a step skipped with "Ignora" leaves it unmade,
// and its use then raises 91 to the step that needs it.
template <class P>
auto& Di(P& p) {
    return platform::Held(p);
}

}  // namespace imports
