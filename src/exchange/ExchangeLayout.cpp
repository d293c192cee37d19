/*
 * Holds the fixed field lists of the six exchange-file sections and the data built on them, and
 * answers lookups by section, section name, version and field name. Each list gives the fields in
 * the order a line writes and reads them. The writer demands every field of the full list, while
 * the reader takes only fieldCount fields, so a "4.6" file fills just the leading ones. kLayouts
 * is indexed by the Section value itself.
 */
#include "exchange/ExchangeLayout.h"

#include <array>

namespace kw::exchange {

namespace {

// Short builders so each table row reads as a name and a mark; only a text field carries a length,
// every other mark gets 0.
constexpr ExchangeField T(std::string_view name, int length) {
    return {name, FieldMark::Text, length};
}
constexpr ExchangeField B(std::string_view name) {
    return {name, FieldMark::Logical, 0};
}
constexpr ExchangeField F(std::string_view name) {
    return {name, FieldMark::Float, 0};
}
constexpr ExchangeField SI(std::string_view name) {
    return {name, FieldMark::Integer, 0};
}

// The order of these lists is the file's column order: adding, dropping or moving a field shifts
// every later value on import and export and changes the counts checked below.
constexpr std::array kRegFields{
    T("RegName", 40),
    T("RegDatum", 18),
    T("WfLeiter", 30),
    B("Schiedsrichter"),
    T("SchiedsrName", 30),
    B("Land"),
    T("LastLK", 3),
    B("YachtNa_SNr"),
    B("YNameListe"),
    B("IndYstK"),
    B("JGLang"),
    SI("KombiWert"),
    B("CheckIn"),
    B("Meldekarte"),
    B("SegelAnw"),
    T("Wind", 1),
    T("Bahn", 1),
    T("NamenStrukt", 1),
    B("NamenNeben"),
    B("MarginsErweit"),
    F("TopMargin"),
    F("BottomMargin"),
    B("DSV"),
    T("Sprache", 8),
    B("Grafik"),
    T("GrafikName", 30),
    T("GrafikForm", 1),
    SI("GrupArt"),
    SI("GrupZahl"),
    SI("GrupPaare"),
    SI("GrupGoldZahl"),
    SI("GrupGoldKlNr"),
    SI("GrupSilberKlNr"),
    B("GrupWfn"),
    B("WerbeGraf"),
    T("ResA1", 1),
    T("MOF_Parameter", 20),
    B("HTM_KopfErweit"),
    B("HTM_Club"),
    B("HTM_ErgKl"),
    B("HTM_Veranst"),
    B("HTM_WfLtr"),
    B("HTM_Jury"),
    B("HTM_PktSyst"),
    B("HTM_WertArt"),
    B("HTM_Datum"),
    B("HTM_Revier"),
    B("HTM_Param"),
    B("MOF_FinWf"),
    B("BugNr_SNr"),
    B("BugNr_Liste"),
    SI("ReserveS"),
    T("ResA5", 5),
    T("FontHTMKopf", 9),
    B("NmGeld"),
    B("ReservB"),
};

// KlHinweis, the class remark, is the only field the reader lets run over several lines; it sits
// at index 27, so in a "4.6" file (28 fields) it is the last field read.
constexpr std::array kKlaFields{
    SI("KlNr"),          T("KlName", 25),    T("Wert_Art", 1),    T("W_Art", 25),     T("Erg_Art", 1),
    T("E_Art", 15),      T("Pkt_System", 3), B("RL_Wert"),        F("Q_Fakt"),        T("Msch_St", 1),
    B("Jahrgang"),       T("Kl_Art", 1),     B("Gr_Wert"),        B("MO-F"),          SI("Anz_Strei"),
    SI("Anz_Segler"),    T("ZtVersatz", 24), T("Gewert_Ok", 1),   T("Gewert_Wf", 15), B("PrimWert"),
    T("StartZeit", 120), SI("Erg_Status"),   SI("DrProtokoll"),   SI("WeDetails"),    B("TeamWertung"),
    F("ReserveF"),       T("ReserveA5", 5),  T("KlHinweis", 250), B("ResB"),
};

// A "4.6" file carries the first 69 of these 74 fields; the slots of the rest stay empty, so the
// record keeps those values.
constexpr std::array kSegFields{
    T("SSNr", 22),
    SI("LNr"),
    T("Nat", 3),
    T("SNr", 10),
    T("YachtName", 16),
    T("StmName", 20),
    T("StmVName", 15),
    T("StmJG", 2),
    T("StmJGL", 2),
    T("StmClub", 8),
    T("StmDSV", 5),
    T("VschName", 20),
    T("VschVName", 15),
    T("VschJG", 2),
    T("VschJGL", 8),
    T("VschClub", 8),
    T("VschDSV", 5),
    T("Vsch2Name", 20),
    T("Vsch2VName", 15),
    T("Vsch2JG", 2),
    T("Vsch2JGL", 8),
    T("Vsch2Club", 8),
    T("Vsch2DSV", 5),
    T("Boot", 30),
    T("Ystck", 3),
    T("YstckK", 2),
    T("YKGrund", 16),
    F("ILC"),
    F("GPH"),
    F("PLT"),
    F("PLD"),
    T("PKl", 2),
    T("SavePKl", 2),
    T("SK1", 2),
    T("SK2", 2),
    T("SK3", 2),
    T("SK4", 2),
    T("SK5", 2),
    SI("QualRg"),
    T("Gruppe", 1),
    F("StGeld"),
    T("ZArt", 1),
    B("MeldeKarte"),
    B("SegelAnw"),
    B("CheckIn"),
    T("Count", 3),
    T("BerechRg", 3),
    T("GesegRg", 3),
    T("GestopZt", 8),
    T("GesegZt", 8),
    T("Team", 1),
    T("StartZt", 8),
    T("ZielZt", 8),
    T("BerechZt", 8),
    T("WfPk", 5),
    T("WiedGutPk", 5),
    T("DNF", 3),
    SI("GesamtRg"),
    T("GesamtPk", 5),
    T("RLPk", 6),
    T("Sort", 20),
    T("StmStrasse", 30),
    T("StmPLZOrt", 30),
    T("StmTel", 16),
    T("StmEmail", 35),
    T("BugNr", 6),
    T("Reserve", 5),
    B("ReserveB"),
    SI("AnzZFP"),
    T("Tage", 1),
    T("Sonstiges", 12),
    F("StGeld2"),
    T("ResA1", 1),
    SI("ResS"),
};

// Crw and WfP lines carry their full lists in every version, because their "4.6" count is the list
// size.
constexpr std::array kCrwFields{
    T("SSNr", 22),     T("Crew4Name", 20), T("Crew4VName", 15), T("Crew4JG", 2),     T("Crew4JGL", 8),
    T("Crew4Club", 8), T("Crew4DSV", 5),   T("Crew5Name", 20),  T("Crew5VName", 15), T("Crew5JG", 2),
    T("Crew5JGL", 8),  T("Crew5Club", 8),  T("Crew5DSV", 5),    T("Crew6Name", 20),  T("Crew6VName", 15),
    T("Crew6JG", 2),   T("Crew6JGL", 8),   T("Crew6Club", 8),   T("Crew6DSV", 5),
};

// A "4.6" Er line carries the first 19 of these 21 fields.
constexpr std::array kErFields{
    T("SSNr", 22),     SI("Wfx"),          SI("Wf"),           T("SNr", 10),      T("Nat", 3),
    T("GesegRang", 3), T("BerechRang", 3), T("GestopZeit", 8), T("GesegZeit", 8), T("Tage", 1),
    T("StartZeit", 8), T("IndStartZt", 8), T("BerechZeit", 8), T("WfPkt", 9),     T("WiedGutPkt", 5),
    T("DNF", 3),       T("PKlGr", 2),      SI("AnzZFP"),       T("Reserve", 8),   SI("ResS"),
    T("ResA5", 5),
};

constexpr std::array kWfPFields{
    T("KlWf", 6),        T("KlNr", 2),       T("WfNr", 2),       T("WfArt", 11),      T("StartDatum", 10),
    T("WfStart", 5),     T("EndeDatum", 10), T("ZielErster", 5), T("MGeschw", 5),     T("WfEnde", 5),
    T("WindStaerke", 5), T("WindSt", 5),     T("WindStKmh", 5),  T("WindStKn", 5),    T("WindRichtung", 5),
    T("BahnLaenge", 6),  T("BahnL", 6),      T("StromG", 5),     T("SegGemeldet", 3), T("SegGestartet", 3),
    T("SegGezeitet", 3), T("PkDnf", 5),      T("PkDna", 5),      T("PkDns", 5),       T("Reserve", 5),
};

// Pins the list lengths, so adding or dropping a field fails the build here and the "4.6" counts
// in kLayouts must be looked at again.
static_assert(kRegFields.size() == 56 && kKlaFields.size() == 29 && kSegFields.size() == 74);
static_assert(kCrwFields.size() == 19 && kErFields.size() == 21 && kWfPFields.size() == 25);

// Each row holds the section, the name matched against the three characters after "#", the export
// mark, the table, the fields, the "4.6" count and the export and import error numbers. "Er;"
// keeps its ";" because "#Er;" has only two letters. The rows must stay in enum order.
const std::array<SectionLayout, 6> kLayouts{{
    {Section::Reg, "Reg", "#Reg_V4.7;", "Regatta", kRegFields, 53, 842, 852},
    {Section::Kla, "Kla", "#Kla;", "Klassen", kKlaFields, 28, 843, 853},
    {Section::Seg, "Seg", "#Seg;", "Segler", kSegFields, 69, 844, 854},
    {Section::Crw, "Crw", "#Crw;", "Crew", kCrwFields, static_cast<int>(kCrwFields.size()), 845, 855},
    {Section::Er, "Er;", "#Er;", "Ergeb", kErFields, 19, 846, 856},
    {Section::WfP, "WfP", "#WfP;", "Wf", kWfPFields, static_cast<int>(kWfPFields.size()), 847, 857},
}};

// The same order as the enum and as kLayouts.
constexpr std::array kOrder{Section::Reg, Section::Kla, Section::Seg,
                            Section::Crw, Section::Er,  Section::WfP};

} // namespace

// Indexes kLayouts by the enum's underlying value, which is why kLayouts must list the sections in
// enum order.
const SectionLayout& sectionLayout(Section section) {
    return kLayouts[static_cast<std::size_t>(section)];
}

std::span<const Section> sectionsInFileOrder() {
    return kOrder;
}

// Linear scan with exact comparison: the reader passes "Er;" for "#Er;..." and it matches, while
// "er;" does not.
std::optional<Section> sectionByName(std::string_view name) {
    for (const auto& layout : kLayouts)
        if (layout.name == name) return layout.section;
    return std::nullopt;
}

// For Seg, V46 gives 69 and V47 gives 74.
int fieldCount(Section section, ExchangeVersion version) {
    const auto& layout = sectionLayout(section);
    return version == ExchangeVersion::V46 ? layout.fieldCount46 : static_cast<int>(layout.fields.size());
}

// Linear scan by exact name, returning the first match; a name found only in another section, such
// as "SNr" asked of Reg, gives nullopt.
std::optional<int> fieldIndex(Section section, std::string_view fieldName) {
    const auto& fields = sectionLayout(section).fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace kw::exchange
