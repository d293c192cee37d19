#pragma once

// The layouts of the nine tables of the program: the six regatta tables and the three master
// files, each with its fields in creation order and the indexes kept on it.
//
//   const TableLayout& s = layoutOf(TableId::Segler);
//   char letter = fileLetter(TableId::Ergeb);   // 'E': the letter in the regatta file names

#include "store/TableLayout.h"

#include <array>

namespace kw::store {

enum class TableId { Regatta, Klassen, Segler, Ergeb, Wf, Crew, Stamm, Clubs, Boote };

inline constexpr std::array<TableId, 6> kRegattaTables{TableId::Regatta, TableId::Klassen, TableId::Segler,
                                                       TableId::Ergeb,   TableId::Wf,      TableId::Crew};

const TableLayout& layoutOf(TableId id);

// The one-letter code of a regatta table ('R', 'K', 'S', 'E', 'W', 'C'); 0 for a master table.
char fileLetter(TableId id);

} // namespace kw::store
