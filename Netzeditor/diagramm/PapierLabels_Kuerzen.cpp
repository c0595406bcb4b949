// Shortening a name on paper: what tells a name from the other names of its kind on the sheet
// (KennungIn), and the name shortened with "…" in its middle or at its beginning so that it keeps
// that (InDerMitteGekuerzt, GekuerzterName).
#include "PapierLabels_Intern.h"

namespace kxpdiagramm::papier {

// The number of characters a place keeps of the name (its marks not counted).
qsizetype Zeichen(const QStringList &teile)
{
    QString t = teile.join(QString());
    t.remove(QChar(0x2026));
    return t.trimmed().size();
}

namespace {

// A text as a reader compares names: the punctuation between its words as blanks.
QString Leserlich(QString t)
{
    for (QChar &c : t)
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':') || c == QLatin1Char('(') ||
            c == QLatin1Char(')'))
            c = QLatin1Char(' ');
    return QLatin1Char(' ') + t.simplified() + QLatin1Char(' ');
}

// The positions where an equipment identifier's segments begin ("=H01+UV1-F4": its "+" and "-"),
// its first character not counted.
std::vector<qsizetype> Segmente(const QString &kennzeichen)
{
    std::vector<qsizetype> s;
    for (qsizetype i = 1; i < kennzeichen.size(); ++i) {
        const QChar c = kennzeichen.at(i);
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char(' '))
            s.push_back(c == QLatin1Char(' ') ? i + 1 : i);
    }
    return s;
}

// The words of a text (between its blanks), each by its first and end character.
std::vector<std::pair<qsizetype, qsizetype>> WoerterVon(QStringView t)
{
    std::vector<std::pair<qsizetype, qsizetype>> w;
    for (qsizetype i = 0; i < t.size();) {
        if (t.at(i) == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        qsizetype e = t.indexOf(QLatin1Char(' '), i);
        if (e < 0)
            e = t.size();
        w.emplace_back(i, e);
        i = e;
    }
    return w;
}

qsizetype Buchstaben(QStringView t) { return std::count_if(t.begin(), t.end(), [](QChar c) { return c.isLetter(); }); }

bool MitZiffer(QStringView t) { return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }); }

// A number without a letter ("11", "1.1"): it reads only with its word ("Ebene 11", "30 mA").
bool NurZahl(QStringView t) { return MitZiffer(t) && Buchstaben(t) == 0; }

// A number of parts ("1.12", "2.6"): a designation, as a circuit's number.
bool Bezeichnung(QStringView t)
{
    const qsizetype punkt = t.indexOf(QLatin1Char('.'));
    return NurZahl(t) && punkt > 0 && punkt + 1 < t.size() && t.at(punkt - 1).isDigit() && t.at(punkt + 1).isDigit();
}

// Whether a word tells a reader something on its own: four letters or more, or a designation of
// letters and digits ("1.OG", "F1.02"); "Bad,", "EG", "Dr." or "/" do not.
bool SagtEtwas(QStringView w) { return Buchstaben(w) >= 4 || (MitZiffer(w) && Buchstaben(w) > 0); }

// Whether the piece [von, bis) of text reads as something: one of its words tells something on its
// own, or it holds a number with a word. A piece that does not ("…/", "…Bad,…", "…2.6") is a scrap.
bool Lesbar(QStringView text, qsizetype von, qsizetype bis)
{
    const QStringView t = text.mid(von, bis - von);
    bool zahl = false, wort = false;
    for (const auto &[a, b] : WoerterVon(t)) {
        const QStringView w = t.mid(a, b - a);
        if (SagtEtwas(w))
            return true;
        zahl = zahl || NurZahl(w);
        wort = wort || Buchstaben(w) > 0;
    }
    return zahl && wort;
}


// An equipment identifier's last segments that tell it from the other identifiers andere (selbst:
// it as they are kept), cut off at its beginning ("…-F10"); all of it where only its whole tells it
// apart ("+UVEG-F10" beside "=H01+UV1-F10": "…-F10" ends both); where none do (identifiers alike),
// its last segment. None where it has no segment.
std::optional<std::pair<qsizetype, qsizetype>> EigeneSegmente(const QString &name, const NamenIndex &andere,
                                                              const QString &selbst)
{
    const std::vector<qsizetype> segmente = Segmente(name);
    if (segmente.empty())
        return std::nullopt;
    std::vector<qsizetype> laeufe{0};
    laeufe.insert(laeufe.end(), segmente.begin(), segmente.end());
    std::optional<std::pair<qsizetype, qsizetype>> lauf;
    for (auto it = laeufe.rbegin(); it != laeufe.rend(); ++it) {
        const QString ende = name.mid(*it) + QLatin1Char(' ');
        lauf = std::pair(*it, name.size());
        if (!andere.EinAndererEndetMit(ende, selbst))
            break;
    }
    // None tells it apart (identifiers alike): its last segment.
    if (!lauf || andere.EinAndererEndetMit(name.mid(lauf->first) + QLatin1Char(' '), selbst))
        lauf = std::pair(segmente.back(), name.size());
    return lauf;
}

// The pieces a name is read in, in order: a word that tells something on its own, a number with
// its word (the one before it, else the one after it).
std::vector<std::pair<qsizetype, qsizetype>> StueckeVon(const QString &name,
                                                        const std::vector<std::pair<qsizetype, qsizetype>> &woerter)
{
    const auto wort = [&](size_t i) { return QStringView(name).mid(woerter[i].first, woerter[i].second - woerter[i].first); };
    std::vector<std::pair<qsizetype, qsizetype>> stuecke;
    for (size_t i = 0; i < woerter.size(); ++i) {
        if (NurZahl(wort(i))) {
            if (i > 0 && Buchstaben(wort(i - 1)) > 0)
                stuecke.emplace_back(woerter[i - 1].first, woerter[i].second);
            else if (i + 1 < woerter.size() && Buchstaben(wort(i + 1)) > 0)
                stuecke.emplace_back(woerter[i].first, woerter[i + 1].second);
        } else if (SagtEtwas(wort(i))) {
            stuecke.push_back(woerter[i]);
        }
    }
    std::sort(stuecke.begin(), stuecke.end());
    return stuecke;
}

// A name's fewest last words (words woerter) that read as something and that none of the other
// names fremde (as a reader compares them) ends with, fewer than all (none where none do).
std::optional<std::pair<qsizetype, qsizetype>> EigenesEnde(const QString &name,
                                                           const std::vector<std::pair<qsizetype, qsizetype>> &woerter,
                                                           const NamenIndex::Fremde &fremde)
{
    for (size_t i = woerter.size(); i-- > 1;) {
        const QString ende = Leserlich(name.mid(woerter[i].first));
        if (!Lesbar(name, woerter[i].first, name.size()) || fremde.EndetMit(ende))
            continue;
        return std::pair(woerter[i].first, name.size());
    }
    return std::nullopt;
}

// Runs in order, those that meet or overlap joined into one.
std::vector<std::pair<qsizetype, qsizetype>> Vereint(const std::vector<std::pair<qsizetype, qsizetype>> &laeufe)
{
    std::vector<std::pair<qsizetype, qsizetype>> m;
    for (const auto &e : laeufe) {
        if (!m.empty() && e.first <= m.back().second + 1)
            m.back().second = std::max(m.back().second, e.second);
        else
            m.push_back(e);
    }
    return m;
}
} // namespace


namespace {

// A text read backwards, for its ending as a beginning.
QString Rueckwaerts(QStringView t)
{
    QString r(t.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < t.size(); ++i)
        r[i] = t.at(t.size() - 1 - i);
    return r;
}

// Whether an entry of a list in order begins with anfang other than the entry ohne (by name).
template <class T, class Text, class Anders>
bool BeginntMit(const std::vector<T> &liste, const QString &anfang, Text &&text, Anders &&anders)
{
    auto it = std::lower_bound(liste.begin(), liste.end(), anfang,
                               [&](const T &e, const QString &a) { return text(e) < a; });
    for (; it != liste.end() && text(*it).startsWith(anfang); ++it)
        if (anders(*it))
            return true;
    return false;
}

} // namespace

NamenIndex::NamenIndex(const QStringList &andere) : m_liste(andere)
{
    std::unordered_map<QString, qint32> formNr;
    for (const QString &a : andere) {
        auto [roh, neu] = m_roh.emplace(a, std::pair<qint32, qint32>(0, -1));
        ++roh->second.first;
        if (neu) {
            const QString form = Leserlich(a);
            auto [f, neueForm] = formNr.emplace(form, static_cast<qint32>(m_formen.size()));
            if (neueForm) {
                m_formen.push_back(form);
                m_formAnzahl.push_back(0);
            }
            roh->second.second = f->second;
            m_rohRueckwaerts.push_back(Rueckwaerts(a));
        }
        ++m_formAnzahl[static_cast<size_t>(roh->second.second)];
    }
    std::sort(m_rohRueckwaerts.begin(), m_rohRueckwaerts.end());
    for (qint32 f = 0; f < static_cast<qint32>(m_formen.size()); ++f) {
        m_alle.push_back(f);
        m_formRueckwaerts.emplace_back(Rueckwaerts(m_formen[static_cast<size_t>(f)]), f);
        // Each form is added once to each list, in order of the forms.
        const auto nimm = [f](std::vector<qint32> &v) {
            if (v.empty() || v.back() != f)
                v.push_back(f);
        };
        for (const QString &wort : m_formen[static_cast<size_t>(f)].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            nimm(m_nachWort[wort]);
            for (const quint64 d : Dreier(wort, true))
                nimm(m_nachDreier[d]);
        }
    }
    std::sort(m_formRueckwaerts.begin(), m_formRueckwaerts.end());
}

std::vector<quint64> NamenIndex::Dreier(QStringView wort, bool alle)
{
    std::vector<quint64> d;
    const auto ohnePaar = [&](qsizetype i, qsizetype n) {
        return std::none_of(wort.begin() + i, wort.begin() + i + n, [](QChar c) { return c.isSurrogate(); });
    };
    // A word asked for that holds a surrogate is asked of every name.
    if (!alle && !ohnePaar(0, wort.size()))
        return d;
    // Case folded as a comparison in any case folds them (QChar::toCaseFolded); a run by its
    // length and its characters. A word without a surrogate is found only where a name has no
    // surrogate either, so a name's runs are those without one.
    const auto f = [&](qsizetype i) { return static_cast<quint64>(QChar::toCaseFolded(wort.at(i).unicode()) & 0xFFFF); };
    const auto lauf = [&](qsizetype i, qsizetype n) {
        quint64 k = static_cast<quint64>(n) << 48;
        for (qsizetype j = 0; j < n; ++j)
            k |= f(i + j) << (16 * (2 - j));
        return k;
    };
    if (!alle) {
        // A word's runs of three, or the word itself where it is shorter.
        if (wort.size() < 3) {
            if (!wort.isEmpty())
                d.push_back(lauf(0, wort.size()));
            return d;
        }
        for (qsizetype i = 0; i + 3 <= wort.size(); ++i)
            d.push_back(lauf(i, 3));
        return d;
    }
    for (qsizetype n = 1; n <= 3; ++n)
        for (qsizetype i = 0; i + n <= wort.size(); ++i)
            if (ohnePaar(i, n))
                d.push_back(lauf(i, n));
    return d;
}

bool NamenIndex::NurSelbst(const QString &selbst) const
{
    return m_roh.empty() || (m_roh.size() == 1 && m_roh.begin()->first == selbst);
}

bool NamenIndex::EinAndererEndetMit(const QString &ende, const QString &selbst) const
{
    const QString rueckwaerts = Rueckwaerts(selbst);
    return BeginntMit(m_rohRueckwaerts, Rueckwaerts(ende), [](const QString &e) -> const QString & { return e; },
                      [&](const QString &e) { return e != rueckwaerts; });
}

NamenIndex::Fremde::Fremde(const NamenIndex &index, const QString &selbst) : m_index(index)
{
    // Only where every name reading as selbst is selbst is that form none of the others.
    if (const auto it = index.m_roh.find(selbst);
        it != index.m_roh.end() && it->second.first == index.m_formAnzahl[static_cast<size_t>(it->second.second)])
        m_ohne = it->second.second;
}

NamenIndex::Frage NamenIndex::Fremde::Phrase(const QString &phrase) const
{
    Frage q{phrase};
    // A name holding a run of whole words holds each of them as a word: of these the rarest.
    for (const QString &wort : phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto it = m_index.m_nachWort.find(wort);
        if (it == m_index.m_nachWort.end()) {
            q.nie = true;
            return q;
        }
        if (!q.kandidaten || it->second.size() < q.kandidaten->size())
            q.kandidaten = &it->second;
    }
    return q;
}

NamenIndex::Frage NamenIndex::Fremde::Wort(const QString &wort, bool ganz) const
{
    if (ganz)
        return Phrase(QLatin1Char(' ') + wort + QLatin1Char(' '));
    Frage q{wort, Qt::CaseInsensitive};
    // A name holding it anywhere in any case holds each of its runs of three folded characters (a
    // word shorter than three: itself).
    for (const quint64 d : Dreier(wort, false)) {
        const auto it = m_index.m_nachDreier.find(d);
        if (it == m_index.m_nachDreier.end()) {
            q.nie = true;
            return q;
        }
        if (!q.kandidaten || it->second.size() < q.kandidaten->size())
            q.kandidaten = &it->second;
    }
    return q;
}

bool NamenIndex::Fremde::EinerHaelt(const std::vector<const Frage *> &fragen) const
{
    const std::vector<qint32> *kandidaten = &m_index.m_alle;
    for (const Frage *q : fragen) {
        if (q->nie)
            return false;
        if (q->kandidaten && q->kandidaten->size() < kandidaten->size())
            kandidaten = q->kandidaten;
    }
    for (const qint32 f : *kandidaten) {
        if (f == m_ohne)
            continue;
        const QString &form = m_index.m_formen[static_cast<size_t>(f)];
        if (std::all_of(fragen.begin(), fragen.end(), [&](const Frage *q) { return form.contains(q->text, q->fall); }))
            return true;
    }
    return false;
}

bool NamenIndex::Fremde::EndetMit(const QString &ende) const
{
    return BeginntMit(m_index.m_formRueckwaerts, Rueckwaerts(ende),
                      [](const std::pair<QString, qint32> &e) -> const QString & { return e.first; },
                      [&](const std::pair<QString, qint32> &e) { return e.second != m_ohne; });
}

// What tells name from the other names andere of its kind (each with a blank before and after it,
// Eingereiht). Names alike (the same text) are no others: nothing can tell them apart, and where a
// name has no other it is alone of its kind (nothing). An identifier (kennzeichen): its shortest
// last segments that no other identifier ends with, at least its last segment ("-F10" of
// "+UVEG-F10"). A name: the fewest of its pieces that together no other name holds, of the
// earliest where several as few do (so that a name told apart by its beginning keeps it). A piece
// is a word that tells something on its own (SagtEtwas) or a number with its word, the one before
// it, else the one after it ("Ebene 11", "Praxis 1", "30 mA"); scraps ("/", "Bad,", "Dr.") tell a
// reader nothing and are none. Where no three pieces do, the shortest run of its words that no
// other name holds and that reads as something (Lesbar), the earliest of these.
Kennung KennungIn(const QString &name, const QStringList &andere, bool kennzeichen)
{
    return KennungIn(name, NamenIndex(andere), kennzeichen);
}

// The same, the other names indexed (the names of a kind are indexed once for all their names).
Kennung KennungIn(const QString &name, const NamenIndex &andere, bool kennzeichen)
{
    Kennung k;
    k.kennzeichen = kennzeichen;
    const QString selbst = QLatin1Char(' ') + name + QLatin1Char(' ');
    if (andere.NurSelbst(selbst)) {
        k.allein = !kennzeichen;
        if (k.allein)
            k.eigenesEnde = EigenesEnde(name, WoerterVon(name), NamenIndex::Fremde(andere, selbst));
        return k;
    }
    if (kennzeichen) {
        k.lauf = EigeneSegmente(name, andere, selbst);
        return k;
    }
    // The other names as a reader compares them, each once.
    const NamenIndex::Fremde fremde(andere, selbst);
    // A run counts as another name's only as whole words of it, its punctuation not counted
    // ("links" is held by "links, Familie").
    const auto lauf = [&](qsizetype von, qsizetype bis) {
        return fremde.Phrase(Leserlich(QLatin1Char(' ') + name.mid(von, bis - von) + QLatin1Char(' ')));
    };
    const auto haeltEiner = [&](const std::vector<const NamenIndex::Frage *> &fragen) { return fremde.EinerHaelt(fragen); };
    const std::vector<std::pair<qsizetype, qsizetype>> woerter = WoerterVon(name);
    const auto wort = [&](size_t i) { return QStringView(name).mid(woerter[i].first, woerter[i].second - woerter[i].first); };
    const std::vector<std::pair<qsizetype, qsizetype>> stuecke = StueckeVon(name, woerter);
    std::vector<NamenIndex::Frage> stueckFragen;
    for (const auto &[von, bis] : stuecke)
        stueckFragen.push_back(lauf(von, bis));
    // The fewest pieces (up to three) that no other name holds all of; of as few, the earliest.
    std::vector<size_t> beste;
    const auto pruefe = [&](const std::vector<size_t> &wahl) {
        std::vector<const NamenIndex::Frage *> fragen;
        for (const size_t w : wahl)
            fragen.push_back(&stueckFragen[w]);
        if (haeltEiner(fragen))
            return false;
        beste = wahl;
        return true;
    };
    const size_t n = stuecke.size();
    for (size_t a = 0; beste.empty() && a < n; ++a)
        pruefe({a});
    for (size_t a = 0; beste.empty() && a < n; ++a)
        for (size_t b = a + 1; b < n && !pruefe({a, b});)
            ++b;
    for (size_t a = 0; beste.empty() && a < n && n <= 24; ++a)
        for (size_t b = a + 1; beste.empty() && b < n; ++b)
            for (size_t c = b + 1; c < n && !pruefe({a, b, c});)
                ++c;
    // Its first word with the number after it, and the fewest pieces after these that together
    // with them no other name holds.
    if (!woerter.empty()) {
        const qsizetype anfang = woerter.size() > 1 && NurZahl(wort(1)) ? woerter[1].second : woerter[0].second;
        std::vector<size_t> danach;
        for (size_t i = 0; i < n; ++i)
            if (stuecke[i].first > anfang)
                danach.push_back(i);
        const NamenIndex::Frage anfangFrage = lauf(0, anfang);
        const auto mitIhm = [&](const std::vector<size_t> &wahl) {
            std::vector<const NamenIndex::Frage *> fragen{&anfangFrage};
            for (const size_t w : wahl)
                fragen.push_back(&stueckFragen[w]);
            if (haeltEiner(fragen))
                return false;
            std::vector<std::pair<qsizetype, qsizetype>> m;
            for (const size_t w : wahl)
                m.push_back(stuecke[w]);
            k.mitAnfang = m;
            return true;
        };
        const size_t d = danach.size();
        if (!mitIhm({}))
            for (size_t a = 0; !k.mitAnfang && a < d; ++a)
                mitIhm({danach[a]});
        for (size_t a = 0; !k.mitAnfang && a < d; ++a)
            for (size_t b = a + 1; b < d && !mitIhm({danach[a], danach[b]});)
                ++b;
        for (size_t a = 0; !k.mitAnfang && a < d && d <= 24; ++a)
            for (size_t b = a + 1; !k.mitAnfang && b < d; ++b)
                for (size_t c = b + 1; c < d && !mitIhm({danach[a], danach[b], danach[c]});)
                    ++c;
        // Pieces that meet or overlap stand as one.
        if (k.mitAnfang)
            k.mitAnfang = Vereint(*k.mitAnfang);
    }
    // The fewest of its first characters that no other name holds as a reader reads a cut name:
    // each of their words (the last one cut) anywhere in the other name, a number as a whole word
    // ("Stal…" is held by "Beleuchtung Stall"); the more characters, the fewer names hold them,
    // so the fewest are found by halving.
    const auto anfangGehalten = [&](qsizetype m) {
        const QStringList stuecke = Leserlich(name.left(m)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (stuecke.isEmpty())
            return true;
        // Its last word cut: "1.1…" may be "1.10".
        const bool geschnitten = m < name.size() && name.at(m) != QLatin1Char(' ');
        std::vector<NamenIndex::Frage> jedes;
        for (qsizetype i = 0; i < stuecke.size(); ++i) {
            const QString &t = stuecke.at(i);
            jedes.push_back(fremde.Wort(t, MitZiffer(t) && !(geschnitten && i + 1 == stuecke.size())));
        }
        std::vector<const NamenIndex::Frage *> fragen;
        for (const NamenIndex::Frage &q : jedes)
            fragen.push_back(&q);
        return haeltEiner(fragen);
    };
    if (!anfangGehalten(name.size())) {
        qsizetype unten = 1, oben = name.size();
        while (unten < oben) {
            const qsizetype mitte = (unten + oben) / 2;
            if (anfangGehalten(mitte))
                unten = mitte + 1;
            else
                oben = mitte;
        }
        k.eigenerAnfang = unten;
    }
    k.eigenesEnde = EigenesEnde(name, woerter, fremde);
    // The number of parts right after its first word is its designation ("Stromkreis 1.12").
    if (woerter.size() > 1 && Bezeichnung(wort(1))) {
        const NamenIndex::Frage q = lauf(woerter[1].first, woerter[1].second);
        if (!haeltEiner({&q}))
            k.bezeichnung = woerter[1];
    }
    std::vector<std::pair<qsizetype, qsizetype>> gewaehlt;
    for (const size_t w : beste)
        gewaehlt.push_back(stuecke[w]);
    if (gewaehlt.empty()) {
        // The shortest run of whole words no other name holds, one that reads as something where
        // there is such a run; of runs alike the earliest.
        std::optional<std::pair<qsizetype, qsizetype>> lesbar, irgendeiner;
        const auto kuerzer = [](const auto &l, qsizetype von, qsizetype bis) { return !l || bis - von < l->second - l->first; };
        for (size_t i = 0; i < woerter.size(); ++i)
            for (size_t j = i; j < woerter.size(); ++j) {
                const qsizetype von = woerter[i].first, bis = woerter[j].second;
                const NamenIndex::Frage q = lauf(von, bis);
                if (haeltEiner({&q}))
                    continue;
                if (Lesbar(name, von, bis) && kuerzer(lesbar, von, bis))
                    lesbar = std::pair(von, bis);
                if (kuerzer(irgendeiner, von, bis))
                    irgendeiner = std::pair(von, bis);
                // A longer run from the same word tells no more.
                break;
            }
        if (lesbar || irgendeiner)
            gewaehlt.push_back(lesbar ? *lesbar : *irgendeiner);
    }
    // Pieces that meet or overlap stand as one.
    k.woerter = Vereint(gewaehlt);
    return k;
}

namespace {

// The text of the pieces teile of text (by their positions, in order), "…" where text goes on
// between them or before or after them; a comma, semicolon or colon before a "…" is left out
// ("Wohnung 1…", not "Wohnung 1,…").
QString Stuecke(const QString &text, const std::vector<std::pair<qsizetype, qsizetype>> &teile)
{
    const QString ende(QChar(0x2026));
    QString t;
    const auto auslassen = [&] {
        while (!t.isEmpty() && (t.back() == QLatin1Char(',') || t.back() == QLatin1Char(';') || t.back() == QLatin1Char(':')))
            t.chop(1);
        t += ende;
    };
    qsizetype bis = 0;
    for (const auto &[von, b] : teile) {
        if (von > bis || (t.isEmpty() && von > 0))
            auslassen();
        t += text.mid(von, b - von).trimmed();
        bis = b;
    }
    if (bis < text.size())
        auslassen();
    return t;
}

// A shortened form t (Stuecke) on at most zeilen lines within breite: as much on each line as
// fits, each line ending at a blank or after a "…" ("Beleuchtung…Ebene 11…" / "Ost 2"), never
// between a number and the word before it ("Ebene" / "11…") nor between a counting number and the
// word it counts ("1." / "OG"), and no line of "…" or punctuation alone. Nothing where it does not
// fit so.
std::optional<QStringList> FormInZeilen(const QString &t, const kxp::TextBreiteMessung &fm, double breite, int zeilen)
{
    const QChar ende(0x2026);
    QStringList z;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n;) {
        if (z.size() >= zeilen)
            return std::nullopt;
        qsizetype bis = -1, weiter = -1;
        for (qsizetype j = i + 1; j <= n; ++j) {
            qsizetype naechste = j;
            if (j < n) {
                if (t.at(j) == QLatin1Char(' ')) {
                    // The word after it, to its blank or its "…".
                    qsizetype e = j + 1;
                    while (e < n && t.at(e) != QLatin1Char(' ') && t.at(e) != ende)
                        ++e;
                    if (NurZahl(QStringView(t).mid(j + 1, e - j - 1)))
                        continue;
                    // Nor after a counting number: "1." counts the word after it ("1." / "OG").
                    qsizetype a = j;
                    while (a > i && t.at(a - 1) != QLatin1Char(' ') && t.at(a - 1) != ende)
                        --a;
                    const QStringView vor = QStringView(t).mid(a, j - a);
                    if (vor.endsWith(QLatin1Char('.')) && NurZahl(vor))
                        continue;
                    naechste = j + 1;
                } else if (t.at(j - 1) != ende) {
                    continue;
                } else {
                    // After a "…" only where no number follows: "Untervert…" / "1.…" parts the
                    // number from its word.
                    qsizetype e = j;
                    while (e < n && t.at(e) != QLatin1Char(' ') && t.at(e) != ende)
                        ++e;
                    if (NurZahl(QStringView(t).mid(j, e - j)))
                        continue;
                }
            }
            const QString zeile = t.mid(i, j - i);
            if (fm(zeile) > breite)
                break;
            if (std::any_of(zeile.begin(), zeile.end(), [](QChar c) { return c.isLetterOrNumber(); })) {
                bis = j;
                weiter = naechste;
            }
        }
        if (bis < 0)
            return std::nullopt;
        z << t.mid(i, bis - i);
        i = weiter;
    }
    return z;
}

} // namespace

// text (one line) within breite on at most zeilen lines: wrapped at its blanks while it fits whole.
// Else, where nothing of its kind is to be told from it (kennung empty), its beginning as far as it
// fits (kxp::TextEinpassen: "Hauptverteilung Gewerb…"); an identifier cut at its beginning at a
// segment, keeping at least its last segments that tell it apart ("…-F10"). A name keeps what tells
// it apart (kennung.woerter) in the first of these forms that fits (FormInZeilen): its first words,
// as many as fit, with these pieces after them ("Zuleitung Praxis 1…", "Steckdosen…1.OG 1",
// "Beleuchtung…Ebene 11…Ost 2"); the beginning of its first word, three characters at least, with
// them where they begin with a number or designation ("Ste…1.OG 1"); they alone ("…1.OG 1"); its designation; its last words that no other name
// ends with ("…Teeküche"). A form whose pieces beside the beginning are scraps
// (Lesbar) is none. Nothing (no line) where no form fits: a cut to what another name also reads,
// or to what reads as nothing, would pair the name with no element or the wrong one.
QStringList InDerMitteGekuerzt(const QString &text, const kxp::TextBreiteMessung &fm, double breite, int zeilen,
                               const std::function<const Kennung &()> &kennungVon)
{
    const int max = std::max(1, zeilen);
    const auto passt = [&](const QString &t, QStringList &z) {
        z = kxp::ZeileUmbrechen(t, fm, breite, breite);
        return z.size() <= max && z.join(QLatin1Char(' ')) == t;
    };
    QStringList z;
    if (passt(text, z))
        return z;
    const Kennung &kennung = kennungVon();
    const QString ende(QChar(0x2026));
    const qsizetype n = text.size();
    if (kennung.kennzeichen) {
        // Its last segments, as many as fit, at least those that tell it apart.
        const qsizetype mindest = kennung.lauf ? kennung.lauf->first : n;
        for (const qsizetype s : Segmente(text))
            if (s <= mindest && passt(ende + text.mid(s), z))
                return z;
        // Where not even those fit, they without the sign they begin with ("…UV1-F10" of
        // "=H01+UV1-F10"): the "…" stands for what is left out, and the segments' own letters and
        // digits still tell it apart. Never a last segment alone without its sign ("…F10" reads as
        // no identifier's end).
        if (kennung.lauf && kennung.lauf->first < Segmente(text).back() && passt(ende + text.mid(mindest + 1), z))
            return z;
        return {};
    }
    // Nothing to tell it from but names of other kinds: its beginning, as far as it fits (the
    // identifiers' and pages' own names).
    if (kennung.leer() && !kennung.allein) {
        QStringList t = kxp::TextEinpassen(text, fm, breite, max);
        if (Zeichen(t) == 0)
            return {};
        return t;
    }
    using Teile = std::vector<std::pair<qsizetype, qsizetype>>;
    const Teile woerter = WoerterVon(text);
    const auto wort = [&](size_t i) { return QStringView(text).mid(woerter[i].first, woerter[i].second - woerter[i].first); };
    // A form where a counting number stands before "…" ("Zuleitung UV 1.…" of "Zuleitung UV 1.
    // Obergeschoss") is none: the word it counts is left out, and "1." alone tells nothing.
    const auto form = [&](const QString &t) -> std::optional<QStringList> {
        // Every "…" after its first character, also where it begins with one ("…UV 1.…").
        for (qsizetype e = t.indexOf(ende, 1); e > 0; e = t.indexOf(ende, e + 1)) {
            const qsizetype a = t.lastIndexOf(QLatin1Char(' '), e - 1) + 1;
            const QStringView vor = QStringView(t).mid(a, e - a);
            if (vor.endsWith(QLatin1Char('.')) && NurZahl(vor))
                return std::nullopt;
            // Nor a cut word with a counting number alone after it ("Wohnu…1.…").
            qsizetype z = a;
            while (z < e && t.at(z) != ende.front())
                ++z;
            const QStringView nachSchnitt = z < e ? QStringView(t).mid(z + 1, e - z - 1) : QStringView();
            if (z > a && z < e && t.at(z - 1).isLetter() && nachSchnitt.endsWith(QLatin1Char('.')) && NurZahl(nachSchnitt))
                return std::nullopt;
        }
        return FormInZeilen(t, fm, breite, max);
    };
    // Its first words up to the end of word j, as many as fit: the last a word that tells something
    // or a number, no number left behind it without its word.
    for (size_t j = woerter.size(); j-- > 0;) {
        if (j > 0 && !SagtEtwas(wort(j)) && !(NurZahl(wort(j)) && Buchstaben(wort(j - 1)) > 0))
            continue;
        if (j + 1 < woerter.size() && NurZahl(wort(j + 1)) && Buchstaben(wort(j)) > 0)
            continue;
        Teile teile{{0, woerter[j].second}};
        for (const auto &w : kennung.mitAnfang ? *kennung.mitAnfang : kennung.woerter) {
            if (w.first <= teile.back().second + 1)
                teile.back().second = std::max(teile.back().second, w.second);
            else
                teile.push_back(w);
        }
        if (teile.size() == 1 && teile.front().second >= n)
            continue;
        // Its first word alone that tells nothing on its own ("HV…" of "HV Wohnhaus") names nothing.
        if (teile.size() == 1 && !Lesbar(text, 0, teile.front().second))
            continue;
        if (const auto z2 = form(Stuecke(text, teile)))
            return *z2;
    }
    // Alone of its kind: its first words, as many as fit (above), else its last words, else
    // nothing; a cut word would be a fragment that names nothing.
    if (kennung.allein) {
        if (kennung.eigenesEnde)
            if (const auto z2 = form(Stuecke(text, {*kennung.eigenesEnde})))
                return *z2;
        return {};
    }
    // Where its beginning tells it apart (held by no other name), that beginning cut at
    // its end, as much of it as fits, its last word keeping three characters at least and ending in
    // a letter or digit ("Fehlerstrom-Schutzsch…"); the most that fits is found by halving. Its
    // first word stays whole (its letters and digits up to a blank or punctuation): a reader names
    // an element by a word, and the first letters of one ("Vert…" of "Verteiler Teeküche") name none.
    if (kennung.eigenerAnfang > 0) {
        qsizetype wortEnde = 0;
        while (wortEnde < n && !text.at(wortEnde).isLetterOrNumber())
            ++wortEnde;
        while (wortEnde < n && text.at(wortEnde).isLetterOrNumber())
            ++wortEnde;
        wortEnde = std::max(wortEnde, kennung.eigenerAnfang);
        const auto anfang = [&](qsizetype m) { return text.left(m).trimmed() + ende; };
        qsizetype unten = kennung.eigenerAnfang, oben = n - 1, bis = -1;
        while (unten <= oben) {
            const qsizetype mitte = (unten + oben) / 2;
            if (form(anfang(mitte))) {
                bis = mitte;
                unten = mitte + 1;
            } else {
                oben = mitte - 1;
            }
        }
        for (qsizetype m = bis; m >= wortEnde; --m) {
            const QString t = text.left(m);
            const qsizetype blank = t.lastIndexOf(QLatin1Char(' '));
            // Cut inside a word: the whole words before that word read as something on their own
            // ("Fehlerstrom-Schutzsch…"), never a scrap beside the cut ("UV Tech…", "FI-Gru…").
            qsizetype wortAnfang = m;
            while (m < n && text.at(m).isLetterOrNumber() && wortAnfang > 0 && text.at(wortAnfang - 1).isLetterOrNumber())
                --wortAnfang;
            if (m < n && text.at(m).isLetterOrNumber() && !Lesbar(t, 0, wortAnfang))
                continue;
            if (t.size() - blank - 1 < 3 || !t.back().isLetterOrNumber() || !Lesbar(t, 0, t.size()) ||
                (m < n && text.at(m) == QLatin1Char(' ') && NurZahl(QStringView(text).mid(m + 1).split(QLatin1Char(' ')).front())))
                continue;
            if (const auto z2 = form(anfang(m)))
                return *z2;
        }
    }
    const auto lesbar = [&](const Teile &teile) {
        return !teile.empty() && std::all_of(teile.begin(), teile.end(), [&](const auto &t) { return Lesbar(text, t.first, t.second); });
    };
    // The beginning of its first word with the pieces after that word.
    const qsizetype ersteEnde = woerter.front().second;
    Teile danach;
    for (auto w : kennung.woerter) {
        w.first = std::max(w.first, ersteEnde);
        while (w.first < w.second && text.at(w.first) == QLatin1Char(' '))
            ++w.first;
        if (w.first < w.second)
            danach.push_back(w);
    }
    // A number cut from the first word stands with that word's beginning ("Stro…1.1…", "Ste…1.OG 1"):
    // only a number or designation that tells the name apart on its own, so that what a reader
    // reads whole tells it apart. Where the first word is one of the words that do, a cut of it
    // leaves a scrap of what names it ("Stec…Stall" of "Steckdosen Stall" beside "Steckdosen
    // Wohnhaus" and "Zuleitung Stall"); before a word, its beginning is a scrap beside a word
    // that names it ("Ste…Flur…": "…Flur…").
    const bool ersteSagt = !kennung.woerter.empty() && kennung.woerter.front().first < ersteEnde &&
                           !(woerter.size() > 1 && NurZahl(wort(1)) && kennung.woerter.front().second >= woerter[1].second);
    // The piece after the cut begins with the number or designation itself ("Ste…1.OG 1"), not
    // with a word before it ("Bel…Sued 2.OG": "…Sued 2.OG").
    const auto erstesWortDanach = [&]() {
        const QStringView stueck = QStringView(text).mid(danach.front().first, danach.front().second - danach.front().first);
        const qsizetype leer = stueck.indexOf(QLatin1Char(' '));
        return leer < 0 ? stueck : stueck.left(leer);
    };
    if (!danach.empty() && lesbar(kennung.woerter) && !ersteSagt && MitZiffer(erstesWortDanach())) {
        const QString rest = Stuecke(text, danach);
        for (qsizetype m = ersteEnde - 1; m >= 3; --m) {
            if (!text.at(m - 1).isLetterOrNumber())
                continue;
            if (const auto z2 = form(text.left(m) + rest))
                return *z2;
        }
    }
    // They alone; last, its designation alone ("…1.12…"): a circuit's number names it, a bare
    // number or a scrap names nothing.
    if (lesbar(kennung.woerter))
        if (const auto z2 = form(Stuecke(text, kennung.woerter)))
            return *z2;
    if (kennung.bezeichnung)
        if (const auto z2 = form(Stuecke(text, {*kennung.bezeichnung})))
            return *z2;
    // Last, its last words that no other name ends with ("…Teeküche"): where neither its first
    // word nor the pieces that tell it apart fit, a whole word at its end still names it.
    if (kennung.eigenesEnde)
        if (const auto z2 = form(Stuecke(text, {*kennung.eigenesEnde})))
            return *z2;
    return {};
}

} // namespace kxpdiagramm::papier

using namespace kxpdiagramm;
using namespace kxpdiagramm::papier;

QStringList kxpdiagramm::GekuerzterName(const QString &name, const QStringList &andere,
                                        const std::function<double(const QString &)> &breiteVon, double breite,
                                        int zeilen, bool kennzeichen)
{
    const QString t = name.simplified();
    QStringList namen{Eingereiht(t)};
    for (const QString &a : andere)
        if (!a.simplified().isEmpty())
            namen << Eingereiht(a);
    return InDerMitteGekuerzt(t, breiteVon, breite, zeilen, KennungIn(t, namen, kennzeichen));
}
