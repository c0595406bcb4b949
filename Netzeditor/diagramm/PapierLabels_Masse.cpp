// What the placement of one piece measures and fits again and again (TextMasse): a text's width,
// a name fitted into a width on a number of lines, the shapes a name can take whole.
#include "PapierLabels_Intern.h"

namespace kxpdiagramm::papier {

kxp::TextBreiteMessung TextMasse::Messung(const QString &schrift, const QFontMetricsF &fm) const
{
    if (!m_letzteBreiten || m_letzteSchrift != schrift) {
        m_letzteBreiten = &(m_geteilt ? *m_geteilt : m_breiten)[schrift];
        m_letzteSchrift = schrift;
    }
    auto *bekannt = m_letzteBreiten;
    return [bekannt, &fm](const QString &t) {
        auto it = bekannt->find(t);
        if (it == bekannt->end())
            it = bekannt->emplace(t, fm.horizontalAdvance(t)).first;
        return it->second;
    };
}

// Fitting compares the widths of the texts it measures with breite and nothing else, so its lines are the same for every
// width on the same side of each of those widths: each fit is made once per piece and kept for the
// widths between the widest measured text within breite and the narrowest beyond it. A name tried
// in band after band and stretch after stretch is fitted a few times instead of once per width.
const std::optional<QStringList> &TextMasse::Eingepasst(const QString &schrift, const QFontMetricsF &fm,
                                                        const QString &text, double breite, int zeilen,
                                                        bool nurGanz, const Kennung &kennung) const
{
    // The fit is kept by what the Kennung holds.
    QString schluessel;
    if (!nurGanz) {
        const auto stelle = [&](qsizetype i) { schluessel.append(QChar(static_cast<ushort>(i + 1))); };
        schluessel.append(QChar(kennung.kennzeichen ? 0xE301 : kennung.allein ? 0xE304 : 0xE300));
        if (kennung.lauf) {
            stelle(kennung.lauf->first);
            stelle(kennung.lauf->second);
        }
        schluessel.append(QChar(0xE302));
        for (const auto &[von, bis] : kennung.woerter) {
            stelle(von);
            stelle(bis);
        }
        stelle(kennung.eigenerAnfang);
        if (kennung.bezeichnung) {
            stelle(kennung.bezeichnung->first);
            stelle(kennung.bezeichnung->second);
        }
        if (kennung.mitAnfang) {
            schluessel.append(QChar(0xE303));
            for (const auto &[von, bis] : *kennung.mitAnfang) {
                stelle(von);
                stelle(bis);
            }
        }
    }
    return Einpassen(schrift, fm, text, breite, zeilen, nurGanz, schluessel,
                     [&]() -> const Kennung & { return kennung; });
}

const std::optional<QStringList> &TextMasse::Eingepasst(const QString &schrift, const QFontMetricsF &fm,
                                                        const QString &text, double breite, int zeilen,
                                                        const QString &wessen,
                                                        const std::function<const Kennung &()> &kennungVon) const
{
    return Einpassen(schrift, fm, text, breite, zeilen, false, QChar(0xE304) + wessen, kennungVon);
}

const std::optional<QStringList> &TextMasse::Einpassen(const QString &schrift, const QFontMetricsF &fm,
                                                       const QString &text, double breite, int zeilen, bool nurGanz,
                                                       const QString &wessen,
                                                       const std::function<const Kennung &()> &kennungVon) const
{
    // A width that is no number has its one fit of its own.
    const bool keineZahl = std::isnan(breite);
    QString schluessel;
    schluessel.reserve(schrift.size() + wessen.size() + text.size() + 4);
    schluessel.append(schrift)
        .append(QChar((nurGanz ? 0xE100 : 0xE000) + (keineZahl ? 1 : 0)))
        .append(QChar(static_cast<ushort>(static_cast<quint32>(zeilen) >> 16)))
        .append(QChar(static_cast<ushort>(static_cast<quint32>(zeilen) & 0xFFFF)))
        .append(wessen);
    schluessel.append(QChar(0xE200)).append(text);
    std::vector<Einpassung> *gefunden = nullptr;
    for (const Zuletzt &z : m_zuletzt)
        if (z.eingepasst && z.schluessel == schluessel) {
            gefunden = z.eingepasst;
            break;
        }
    if (!gefunden) {
        gefunden = &m_eingepasst[schluessel];
        m_zuletzt[m_naechstesZuletzt] = Zuletzt{schluessel, gefunden};
        m_naechstesZuletzt = (m_naechstesZuletzt + 1) % m_zuletzt.size();
    }
    std::vector<Einpassung> &bekannt = *gefunden;
    if (keineZahl && !bekannt.empty())
        return bekannt.front().teile;
    auto it = std::upper_bound(bekannt.begin(), bekannt.end(), breite,
                               [](double w, const Einpassung &e) { return w < e.von; });
    if (!keineZahl && it != bekannt.begin() && breite < std::prev(it)->bis)
        return std::prev(it)->teile;
    const kxp::TextBreiteMessung messung = Messung(schrift, fm);
    double von = -std::numeric_limits<double>::infinity(), bis = std::numeric_limits<double>::infinity();
    const kxp::TextBreiteMessung gemessen = [&](const QString &t) {
        const double w = messung(t);
        if (w <= breite)
            von = std::max(von, w);
        else
            bis = std::min(bis, w);
        return w;
    };
    std::optional<QStringList> teile = nurGanz ? kxp::TextEinpassenWennGanz(text, gemessen, breite, zeilen)
                                               : InDerMitteGekuerzt(text.simplified(), gemessen, breite, zeilen, kennungVon);
    it = bekannt.insert(it, Einpassung{von, bis, std::move(teile)});
    return it->teile;
}

// The width of a text in the piece's type as fm measures it.
kxp::TextBreiteMessung Messung(const Belegung &b, const QString &schrift, const QFontMetricsF &fm)
{
    return b.masse.Messung(schrift, fm);
}

const std::optional<QStringList> &Eingepasst(const Belegung &b, const QString &schrift, const QFontMetricsF &fm,
                                             const QString &text, double breite, int zeilen, bool nurGanz)
{
    return b.masse.Eingepasst(schrift, fm, text, breite, zeilen, nurGanz);
}

// The label's text fitted into breite on at most zeilen lines.
// Shortened, it keeps what tells it from the other names of its kind (KennungVon, asked only then).
const QStringList &Eingepasst(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double breite,
                              int zeilen)
{
    const QString wessen = QString(QChar(static_cast<ushort>(l.namensArt + 1))) +
                           QChar(static_cast<ushort>(b.namenStand >> 16)) +
                           QChar(static_cast<ushort>(b.namenStand & 0xFFFF));
    return *b.masse.Eingepasst(l.schriftSchluessel, fm, l.text, breite, zeilen, wessen,
                               [&]() -> const Kennung & { return KennungVon(b, l); });
}

// What tells the label's name from the other names of its kind on the sheet, found once per name
// and kind while the names stand: most names print whole and never need it.
const Kennung &KennungVon(const Belegung &b, const WartendesLabel &l)
{
    const QString text = l.text.simplified();
    const QString schluessel = QChar(static_cast<ushort>(l.namensArt + 1)) + text;
    auto it = b.kennungen.find(schluessel);
    if (it == b.kennungen.end()) {
        const auto namen = b.namen.find(l.namensArt);
        it = b.kennungen.emplace(schluessel, KennungIn(text,
                                                       NamenIndexVon(b, l.namensArt,
                                                                     namen != b.namen.end() ? namen->second : QStringList()),
                                                       l.kennzeichen))
                 .first;
    }
    return it->second;
}

// The names namen of the kind art indexed for KennungIn: once while the list stands, for every
// piece of a section that hands the same list (an index keeps the list it indexed, so a list
// changed since is a list of other data and indexed anew).
const NamenIndex &NamenIndexVon(const Belegung &b, int art, const QStringList &namen)
{
    const auto derselben = [&](const std::shared_ptr<const NamenIndex> &i) {
        return i && i->Liste().size() == namen.size() && (namen.isEmpty() || i->Liste().constData() == namen.constData());
    };
    std::shared_ptr<const NamenIndex> &eigener = b.namenIndizes[art];
    if (derselben(eigener))
        return *eigener;
    if (const AbschnittBelegung *a = AbschnittVon(b.netz); a && !a->vorlauf) {
        std::shared_ptr<const NamenIndex> &abschnitts = a->namenIndizes[art];
        if (!derselben(abschnitts))
            abschnitts = std::make_shared<const NamenIndex>(namen);
        eigener = abschnitts;
        return *eigener;
    }
    eigener = std::make_shared<const NamenIndex>(namen);
    return *eigener;
}

// Whether the label's text fits whole into breite on at most zeilen lines: its lines then (else nothing).
std::optional<QStringList> GanzEingepasst(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm,
                                          const QString &ganz, double breite, int zeilen)
{
    const std::optional<QStringList> &teile = Eingepasst(b, l.schriftSchluessel, fm, l.text, breite, zeilen, true);
    if (teile && teile->join(QLatin1Char(' ')) == ganz)
        return teile;
    return std::nullopt;
}

// Each name's shapes are found once per type on a piece.
const std::vector<QStringList> &TextMasse::Formen(const QString &schrift, const QFontMetricsF &fm,
                                                  const QString &ganz) const
{
    const QString schluessel = schrift + QLatin1Char('\n') + ganz;
    if (const auto gemerkt = m_formen.find(schluessel); gemerkt != m_formen.end())
        return gemerkt->second;
    const auto ganzIn = [&](double breite, int zeilen) {
        const std::optional<QStringList> &teile = Eingepasst(schrift, fm, ganz, breite, zeilen, true);
        return teile && teile->join(QLatin1Char(' ')) == ganz;
    };
    const kxp::TextBreiteMessung messung = Messung(schrift, fm);
    std::vector<QStringList> formen;
    const double voll = messung(ganz) + 1;
    for (int z = 1; z <= 4; ++z) {
        if (!ganzIn(voll, z))
            continue;
        double schmal = 1, breit = voll;
        for (int i = 0; i < 14 && breit - schmal > 0.5; ++i) {
            const double mitte = (schmal + breit) / 2;
            (ganzIn(mitte, z) ? breit : schmal) = mitte;
        }
        const std::optional<QStringList> &passend = Eingepasst(schrift, fm, ganz, breit, z, true);
        if (!passend)
            continue;
        QStringList teile = *passend;
        if (formen.empty() || formen.back().size() < teile.size())
            formen.push_back(std::move(teile));
    }
    return m_formen.emplace(schluessel, std::move(formen)).first->second;
}

} // namespace kxpdiagramm::papier
