#pragma once
#include <QString>

// The removal of a supplier from the current condominium, shared by the
// supplier window and the water supplier window. Suppliers are global; a
// condominium uses one through its link row. The link to the current
// condominium goes, and the supplier itself goes too when no other
// condominium uses it. Both deletes are one unit of work (a savepoint inside
// a caller's transaction): a failure between them rolls both back.
//
//   switch (registry::suppliers::DataDeleteBefore_Fornitore(id)) {
//   case Removal::Failed: ...           // reported once, nothing removed
//   case Removal::LinkRemoved: ...      // still used elsewhere: only the link went
//   case Removal::SupplierRemoved: ...  // link and supplier row went
//   }
//
// The caller's own record deletion must not follow: the rows are gone, so a
// window cancels its data control's delete and refreshes instead.
namespace registry::suppliers {

enum class Removal {
    Failed,           // an error was reported under "DataDeleteBefore_Fornitore"; nothing changed
    LinkRemoved,      // another condominium still uses the supplier: only this link went
    SupplierRemoved,  // the link and the supplier row went
};

// Works on IdCondominio of the condominium window; IdFornitore is the
// supplier's id as text.
Removal DataDeleteBefore_Fornitore(const QString& IdFornitore);

}  // namespace registry::suppliers
