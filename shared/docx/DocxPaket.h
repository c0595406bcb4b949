#pragma once
// A word-processor package (.docx, .dotx) held in memory: its parts by name, read from and written
// to a zip archive. Nothing is ever unpacked to the file system: a part name is only a key. A file
// that is no zip archive (a binary document of the older format among them), an archive whose
// parts unpack beyond kMaxEntpackt in total, one part beyond kMaxTeilGroesse, or that holds more
// than kMaxTeile parts is refused. The sizes the archive declares are checked before anything is
// unpacked, and what is really unpacked is counted as well (a declared size can lie).
// Writing goes through QSaveFile, so an existing file is replaced only by a complete package.
#include "XmlBaum.h"
#include "kxpdocx_export.h"
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

namespace kxp::docx {

// Content types and relationship types the program reads and writes.
namespace typ {
inline const QString Dokument = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
inline const QString Vorlage = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
inline const QString Kopfzeile =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
inline const QString Fusszeile =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml");
inline const QString Beziehungen = QStringLiteral("application/vnd.openxmlformats-package.relationships+xml");
inline const QString RelBasis = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
inline const QString RelHauptdokument = RelBasis + QStringLiteral("officeDocument");
inline const QString RelBild = RelBasis + QStringLiteral("image");
inline const QString RelKopfzeile = RelBasis + QStringLiteral("header");
inline const QString RelFusszeile = RelBasis + QStringLiteral("footer");
} // namespace typ

struct KXPDOCX_EXPORT Beziehung {
    QString Id;
    QString Typ;
    QString Ziel;
    QString ZielModus; // "External" or ""
};

class KXPDOCX_EXPORT DocxPaket {
public:
    static constexpr qint64 kMaxEntpackt = qint64(512) * 1024 * 1024;
    static constexpr int kMaxTeile = 20000;
    static constexpr qint64 kMaxTeilGroesse = qint64(64) * 1024 * 1024;

    // Reads the archive. False with a description when it cannot be read or is refused; the
    // package is then empty. Only a regular file is read (kxp::LiesRegulaereDatei): a named pipe or
    // a folder is refused with "Keine reguläre Datei", a file beyond `maxEntpackt` as too large.
    // `maxEntpackt` bounds what the parts may unpack to in total, `maxTeil` what one part may.
    bool Lesen(const QString &pfad, QString *fehler = nullptr, qint64 maxEntpackt = kMaxEntpackt);
    bool LesenAusDaten(const QByteArray &zip, QString *fehler = nullptr, qint64 maxEntpackt = kMaxEntpackt,
                       qint64 maxTeil = kMaxTeilGroesse);
    // The package as zip archive ([Content_Types].xml first, parts deflated).
    QByteArray ZuDaten(QString *fehler = nullptr) const;
    // Writes the archive atomically; False with a description when it fails.
    bool Schreiben(const QString &pfad, QString *fehler = nullptr) const;

    bool Hat(const QString &teil) const;
    QByteArray Teil(const QString &teil) const;
    void SetzeTeil(const QString &teil, const QByteArray &daten);
    void EntferneTeil(const QString &teil);
    QStringList Teilnamen() const;
    bool Leer() const { return m_teile.empty(); }

    // Parses / replaces an XML part. LeseTeil is False for a missing or malformed part.
    bool LeseTeil(const QString &teil, XmlKnoten &wurzel, QString *fehler = nullptr) const;
    void SchreibeTeil(const QString &teil, const XmlKnoten &wurzel);

    // The content type of a part ("" when [Content_Types].xml names none).
    QString InhaltsTyp(const QString &teil) const;
    // Sets an override for the part (replacing an existing one); SetzeInhaltsTypen sets many at once.
    void SetzeInhaltsTyp(const QString &teil, const QString &inhaltsTyp);
    void SetzeInhaltsTypen(const QList<std::pair<QString, QString>> &teilUndTyp);
    void EntferneInhaltsTyp(const QString &teil);
    // Adds a default for an extension ("png") when there is none.
    void SetzeStandardTyp(const QString &erweiterung, const QString &inhaltsTyp);

    // The relationships part of a part ("word/document.xml" -> "word/_rels/document.xml.rels";
    // "" -> "_rels/.rels").
    static QString BeziehungsTeil(const QString &teil);
    QList<Beziehung> Beziehungen(const QString &teil) const;
    void SetzeBeziehungen(const QString &teil, const QList<Beziehung> &liste);
    // Adds a relationship with a fresh id and returns that id.
    QString NeueBeziehung(const QString &teil, const QString &relTyp, const QString &ziel);
    // The part a relative target of `teil` names ("media/a.png" from "word/document.xml" ->
    // "word/media/a.png"); "" for an external or escaping target.
    static QString ZielTeil(const QString &teil, const QString &ziel);
    // The main document part the package relationships name ("word/document.xml" by default).
    QString HauptTeil() const;
    // A part name that is not taken yet: prefix + n + suffix, n from `ab` upwards.
    QString FreierTeilname(const QString &praefix, const QString &suffix, int ab = 1) const;

    // A new package with just the main part (a document, not a template) whose body holds the
    // given block elements, then an A4 portrait section.
    static DocxPaket NeuesDokument(const std::vector<XmlKnoten> &bloecke);

private:
    qsizetype index(const QString &teil) const { return m_index.value(teil, -1); }
    void neuIndizieren();

    std::vector<std::pair<QString, QByteArray>> m_teile; // in archive order
    QHash<QString, qsizetype> m_index;                    // part name -> position in m_teile
};

} // namespace kxp::docx
