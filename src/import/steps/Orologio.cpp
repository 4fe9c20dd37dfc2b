/*
 * Keeps one replaceable clock behind the free Adesso, so the stamps follow whichever clock is
 * installed.
 */
#include "import/steps/Orologio.h"

#include "data/frmDatabase.h"
#include "platform/Installable.h"
#include "platform/dao/JetDate.h"
#include "platform/dao/Recordset.h"

namespace imports {

QDateTime Orologio::Adesso() const { return dao::jet::Now(); }

Orologio* SetOrologio(Orologio* orologio) { return platform::Installable<Orologio>::Set(orologio); }

QDateTime Adesso() { return platform::Installable<Orologio>::Get().Adesso(); }

// Only sets fields: the row must already be in AddNew or Edit, and the caller still has to Update.
void Firma(dao::Recordset& rs) {
    rs.setValue(QStringLiteral("SysUtente"), dao::Variant(data::DatabaseForm().Utente));
    rs.setValue(QStringLiteral("SysDataOra"), dao::Variant(Adesso()));
}

}  // namespace imports
