/*
 * Defines the fields and indexes of the nine tables and hands them out by TableId. Each builder
 * returns a TableLayout whose field order is the creation order, using one-letter helpers for the
 * four field types and addPerson for the repeated person groups. layoutOf builds all nine once
 * into an array indexed by the enum, so the builders' order there must follow TableId's order.
 * fileLetter gives the six regatta tables their letter and the master tables none.
 */
#include "store/TableLayouts.h"

namespace kw::store {

namespace {

// The width counts characters. The other three helpers give width 0, as FieldDef expects of fields
// that are not Alpha.
FieldDef A(const char* name, int width) {
    return {name, FieldType::Alpha, width};
}
FieldDef S(const char* name) {
    return {name, FieldType::Short, 0};
}
FieldDef L(const char* name) {
    return {name, FieldType::Logical, 0};
}
FieldDef N(const char* name) {
    return {name, FieldType::Number, 0};
}

// Name, first name, year of birth, date of birth, club, federation number of one person.
void addPerson(std::vector<FieldDef>& f, const std::string& prefix) {
    // Six fields are appended after whatever f already holds, always in this order. For prefix
    // "Vsch" they are VschName, VschVName, VschJG, VschJGL, VschClub and VschDSV.
    const std::string p = prefix;
    f.push_back({p + "Name", FieldType::Alpha, 20});
    f.push_back({p + "VName", FieldType::Alpha, 15});
    f.push_back({p + "JG", FieldType::Alpha, 2});
    f.push_back({p + "JGL", FieldType::Alpha, 8});
    f.push_back({p + "Club", FieldType::Alpha, 8});
    f.push_back({p + "DSV", FieldType::Alpha, 5});
}

TableLayout regatta() {
    // The empty index list gives Regatta neither a primary nor a secondary index.
    return {"Regatta",
            {A("RegName", 40),    A("RegDatum", 18),     A("WfLeiter", 30),
             L("Schiedsrichter"), A("SchiedsrName", 30), L("Land"),
             A("LastLK", 3),      L("YachtNa_SNr"),      L("YNameListe"),
             L("IndYstK"),        L("JGLang"),           S("KombiWert"),
             L("CheckIn"),        L("MeldeKarte"),       L("SegelAnw"),
             A("Wind", 1),        A("Bahn", 1),          A("NamenStrukt", 1),
             L("NamenNeben"),     L("MarginsErweit"),    N("TopMargin"),
             N("BottomMargin"),   L("Grafik"),           A("GrafikName", 30),
             A("GrafikForm", 1),  S("GrupArt"),          S("GrupZahl"),
             S("GrupPaare"),      S("GrupGoldZahl"),     S("GrupGoldKlNr"),
             S("GrupSilberKlNr"), L("GrupWfn"),          L("DSV"),
             A("Sprache", 8),     L("HTM_KopfErweit"),   L("HTM_Club"),
             L("HTM_ErgKl"),      L("HTM_Veranst"),      L("HTM_WFLTR"),
             L("HTM_Jury"),       L("HTM_PktSyst"),      L("HTM_WertArt"),
             S("ReserveS"),       L("WerbeGraf"),        L("HTM_Datum"),
             L("HTM_Revier"),     L("HTM_Param"),        L("MOF_FinWf"),
             L("BugNr_SNr"),      L("BugNr_Liste"),      L("NmGeld"),
             A("ResA1", 1),       A("ResA5", 5),         A("MOF_Parameter", 20),
             A("FontHTMKopf", 9), L("ReservB"),          A("RegBemerk", 250)},
            {}};
}

TableLayout klassen() {
    // The one index has an empty name, which IndexDef treats as the primary index, here on KlNr
    // alone.
    return {
        "Klassen",
        {S("KlNr"),           A("KlName", 25),    A("Wert_Art", 1),   A("W_Art", 25),     A("Erg_Art", 1),
         A("E_Art", 15),      A("Pkt_System", 3), L("RL_Wert"),       N("Q_Fakt"),        A("Msch_St", 1),
         L("Jahrgang"),       A("Kl_Art", 1),     L("GR_Wert"),       S("Anz_Segler"),    A("ZtVersatz", 30),
         A("StartZeit", 120), A("Gewert_Ok", 1),  A("Gewert_Wf", 15), S("Anz_Strei"),     L("PrimWert"),
         S("Erg_Status"),     S("DrProtokoll"),   S("WeDetails"),     L("MO-F"),          L("TeamWertung"),
         N("ReserveF"),       A("ReserveA5", 5),  L("ResB"),          A("KlHinweis", 250)},
        {{"", {"KlNr"}}}};
}

TableLayout segler() {
    // Segler starts with the key SSNr and the boat data, then three six-field person groups for
    // Stm, Vsch and Vsch2, then the fields listed below.
    std::vector<FieldDef> f{A("SSNr", 22), S("LNr"), A("Nat", 3), A("SNr", 10), A("YachtName", 16)};
    addPerson(f, "Stm");
    addPerson(f, "Vsch");
    addPerson(f, "Vsch2");
    // Each FieldDef of the list is copied onto the end of f, so the listed order is the creation
    // order.
    for (FieldDef d : {A("Boot", 30),
                       A("Ystck", 3),
                       A("YstckK", 2),
                       A("YKGrund", 16),
                       N("ILC"),
                       N("GPH"),
                       N("PLT"),
                       N("PLD"),
                       A("PKl", 2),
                       A("SavePKl", 2),
                       A("SK1", 2),
                       A("SK2", 2),
                       A("SK3", 2),
                       A("SK4", 2),
                       A("SK5", 2),
                       S("QualRg"),
                       A("Gruppe", 1),
                       N("StGeld"),
                       A("ZArt", 1),
                       N("StGeld2"),
                       A("ResA1", 1),
                       L("MeldeKarte"),
                       L("SegelAnw"),
                       L("CheckIn"),
                       S("Count"),
                       A("BerechRg", 3),
                       A("GesegRg", 3),
                       A("GestopZt", 8),
                       A("GesegZt", 8),
                       A("Tage", 1),
                       A("StartZt", 8),
                       A("ZielZt", 8),
                       A("BerechZt", 8),
                       A("WfPk", 5),
                       A("WiedGutPk", 5),
                       A("DNF", 3),
                       S("GesamtRg"),
                       A("GesamtPk", 5),
                       A("RLPk", 6),
                       A("Sort", 20),
                       A("StmStrasse", 30),
                       A("StmPLZOrt", 30),
                       A("StmTel", 16),
                       A("StmEMail", 35),
                       A("Sonstiges", 12),
                       A("Reserve", 5),
                       L("ReserveB"),
                       S("AnzZFP"),
                       A("Team", 1),
                       A("BugNr", 12),
                       S("ResS")})
        f.push_back(d);
    // Besides the primary index on SSNr there are six secondary indexes of one field each. Their
    // names are kept as written here, some upper-case and some not.
    return {"Segler",
            f,
            {{"", {"SSNr"}},
             {"PKl", {"PKl"}},
             {"YACHTNAME", {"YachtName"}},
             {"BugNr", {"BugNr"}},
             {"COUNT", {"Count"}},
             {"GESEGRG", {"GesegRg"}},
             {"SORT", {"Sort"}}}};
}

TableLayout ergeb() {
    // The primary index spans SSNr then Wfx, so records with the same SSNr differ in Wfx. Wf has a
    // secondary index of its own.
    return {"Ergeb",
            {A("SSNr", 22),      S("Wfx"),           S("Wf"),
             A("Nat", 3),        A("SNr", 10),       A("GesegRang", 3),
             A("BerechRang", 3), A("GestopZeit", 8), A("GesegZeit", 8),
             A("Tage", 1),       A("StartZeit", 8),  A("IndStartZt", 8),
             A("BerechZeit", 8), A("WfPkt", 9),      A("WiedgutPkt", 5),
             A("DNF", 3),        A("PKlGr", 2),      A("Reserve", 8),
             S("AnzZFP"),        S("ResS"),          A("ResA5", 5)},
            {{"", {"SSNr", "Wfx"}}, {"Wf", {"Wf"}}}};
}

TableLayout wf() {
    // Every field is Alpha, KlNr and WfNr included, and the primary index is on the six-character
    // KlWf.
    return {"Wf",
            {A("KlWf", 6),        A("KlNr", 2),         A("WfNr", 2),        A("WfArt", 11),
             A("StartDatum", 10), A("WfStart", 5),      A("EndeDatum", 10),  A("ZielErster", 5),
             A("WfEnde", 5),      A("WindStaerke", 5),  A("WindSt", 5),      A("WindStKmh", 5),
             A("WindStKn", 5),    A("WindRichtung", 5), A("BahnLaenge", 6),  A("BahnL", 6),
             A("StromG", 5),      A("MGeschw", 5),      A("SegGemeldet", 3), A("SegGestartet", 3),
             A("SegGezeitet", 3), A("PkDnf", 5),        A("PkDna", 5),       A("PkDns", 5),
             A("Reserve", 5),     A("WfBemerkung", 250)},
            {{"", {"KlWf"}}}};
}

TableLayout crew() {
    // Crew holds SSNr and three more person groups, Crew4 to Crew6, with the six fields addPerson
    // gives. Its primary index is SSNr, as in Segler.
    std::vector<FieldDef> f{A("SSNr", 22)};
    addPerson(f, "Crew4");
    addPerson(f, "Crew5");
    addPerson(f, "Crew6");
    return {"Crew", f, {{"", {"SSNr"}}}};
}

TableLayout stamm() {
    // The Stm person fields are written out here rather than added by addPerson, because IndName
    // is placed before them and SSNr, Nat, SNr and YachtName between StmVName and StmJG. SSNr is
    // 10 characters wide here, not 22 as in Segler.
    std::vector<FieldDef> f{A("IndName", 35), A("StmName", 20), A("StmVName", 15),  A("SSNr", 10),
                            A("Nat", 3),      A("SNr", 10),     A("YachtName", 16), A("StmJG", 2),
                            A("StmJGL", 8),   A("StmClub", 8),  A("StmDSV", 5)};
    addPerson(f, "Vsch");
    addPerson(f, "Vsch2");
    for (FieldDef d : {A("Boot", 30), A("Ystck", 3), A("YstckK", 2), A("YKGrund", 16), N("GPH"), N("ILC"),
                       A("StmStrasse", 30), A("StmPLZOrt", 30), A("StmTel", 16), A("StmEMail", 35),
                       A("Sonstiges", 12), A("RegDatum", 18), A("RegName", 40), A("KlName", 25),
                       A("Reserve", 5), L("ReserveB"), S("ReserveS")})
        f.push_back(d);
    // Stamm gets no index at all.
    return {"Stamm", f, {}};
}

TableLayout clubs() {
    return {"Clubs",
            {A("ClubIndex", 10), A("Club", 8), A("DSVNr", 5), A("ClubName", 65), A("Bemerkung", 50)},
            {{"", {"ClubIndex"}}}};
}

TableLayout boote() {
    return {"Boote",
            {A("BootIndex", 32), A("Aktiv", 1), A("Boot", 30), A("Ystick", 3), S("Yst"), A("AB", 2),
             A("Def", 10), A("Kategorie", 20), A("Bemerkung", 50)},
            {{"", {"BootIndex"}}}};
}

} // namespace

const TableLayout& layoutOf(TableId id) {
    // The function-local static is built on the first call only, and C++ makes that start
    // thread-safe. The returned references stay valid until the program ends. Each builder's
    // position must equal its TableId's value, since at() turns the enum straight into an index
    // and throws std::out_of_range for a value outside 0 to 8.
    static const std::array<TableLayout, 9> layouts{regatta(), klassen(), segler(), ergeb(), wf(),
                                                    crew(),    stamm(),   clubs(),  boote()};
    return layouts.at(static_cast<std::size_t>(id));
}

char fileLetter(TableId id) {
    switch (id) {
    case TableId::Regatta:
        return 'R';
    case TableId::Klassen:
        return 'K';
    case TableId::Segler:
        return 'S';
    case TableId::Ergeb:
        return 'E';
    case TableId::Wf:
        return 'W';
    case TableId::Crew:
        return 'C';
    // Stamm, Clubs and Boote reach this branch and get 0.
    default:
        return 0;
    }
}

} // namespace kw::store
