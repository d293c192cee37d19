/*
 * Gives each master-file kind its fixed settings from one static table, built once on first call
 * and returned by reference, so callers may keep the reference.
 */
#include "masterdata/MasterKind.h"

namespace kw::masterdata {

using store::TableId;
using store::ViewId;

const MasterKindInfo& infoOf(MasterKind kind) {
    // The entries must stay in the order of MasterKind's enumerators, because the lookup indexes
    // by the enumerator's value: Clubs is 1 and gets the second entry. The sailor master has no
    // lookup view, an empty new-file title, an untested second field and zeros as its reopen
    // numbers.
    static const MasterKindInfo kinds[3] = {
        {TableId::Stamm,
         ViewId::Stamm,
         std::nullopt,
         "   Segler-Stammdatenbank",
         "Seglerstammdatei",
         "Segler-Stammdaten (*.db)|*.db",
         "Segler-Stammdatei öffnen...",
         "Segler-Stammdatei Speichern unter...",
         "",
         35,
         0,
         760,
         {751, 752, 753},
         {0, 0},
         {754, 755, 756}},
        {TableId::Clubs,
         ViewId::Clubs,
         ViewId::Cl,
         "   Club-Datenbank",
         "Clubsdatei",
         "Club-Daten (*.db)|*.db",
         "Clubsdatei öffnen...",
         "Clubsdatei speichern unter...",
         "Neue Clubsdatei speichern unter...",
         10,
         8,
         515,
         {520, 521, 522},
         {525, 526},
         {530, 531, 532}},
        {TableId::Boote,
         ViewId::Boote,
         ViewId::Bo,
         "   Boote-Datenbank",
         "Bootedatei",
         "Boote-Daten (*.db)|*.db",
         "Boote-Datei öffnen...",
         "Bootedatei speichern unter...",
         "Neue Bootedatei speichern unter...",
         32,
         1,
         565,
         {570, 571, 572},
         {575, 576},
         {580, 581, 582}},
    };
    return kinds[static_cast<int>(kind)];
}

} // namespace kw::masterdata
