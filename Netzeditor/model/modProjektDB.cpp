#include "modProjektDB.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "modProjektDBSchritte.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"
#include "modZAK.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace kxp {

namespace {

const QString kModul = QStringLiteral("modRQNetz");

// Writable for this program: the file system lets us write, and the file or folder is not
// write-protected by its permission bits. The second test matters for the superuser, whom the file
// system lets write anyway: a protected file or folder gets the same answer for every user, and
// SQLite would otherwise open a write-protected file read-only without a word.
bool schreibbar(const QFileInfo &fi)
{
    // Qt's "user" flags follow the effective user; the others are the bits themselves.
    constexpr auto schreibRechte = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return fi.isWritable() && (fi.permissions() & schreibRechte);
}

bool dateiSchreibbar(const QString &datei)
{
    const QFileInfo fi(datei);
    return fi.isFile() && schreibbar(fi);
}

// "<folder>/<name>_V3.<extension>" beside the file. A file without extension gets no trailing
// dot (a name ending in a dot is no name of its own where the project files came from).
QString generationsKopieName(const QString &datei)
{
    QString ordner, name, ext;
    PfadZerlegen(datei, ordner, name, ext);
    QString kopie = name + QStringLiteral("_V3");
    if (!ext.isEmpty())
        kopie += QLatin1Char('.') + ext;
    return ordner.isEmpty() ? kopie : ordner + QLatin1Char('/') + kopie;
}

// The program generation a stored version comes from: 1 below 1.8.0, 2 below 2.1.0, else 3.
// A file of generation 1 or 2 is upgraded in its generation copy, never in place.
int generationVon(const QString &version)
{
    if (VersionKleiner(version, QStringLiteral("1.8.0")))
        return 1;
    return VersionKleiner(version, QStringLiteral("2.1.0")) ? 2 : 3;
}

QString kopierFrage(const QString &datei, int generation, const QString &kopie)
{
    const QString nl = QStringLiteral("\r\n");
    return QStringLiteral("Die Projekt-Datenbank") + nl + datei + nl +
           QStringLiteral("ist eine Datenbank der kalvex pro - Version ") + QString::number(generation) +
           QStringLiteral(".") + nl + nl +
           QStringLiteral("Es wird nun eine Kopie dieser Datenbank für die Version 3 unter dem Dateinamen") + nl +
           kopie + nl + QStringLiteral("erstellt.") + nl + nl + QStringLiteral("Möchten Sie fortfahren?");
}

QString ueberschreibFrage(const QString &kopie)
{
    const QString nl = QStringLiteral("\r\n");
    return QStringLiteral("Die Datei") + nl + kopie + nl + QStringLiteral("existiert bereits.") + nl + nl +
           QStringLiteral("Soll diese Datei überschrieben werden?");
}

QString versionsMeldung(const QString &datei, const QString &version)
{
    const QString nl = QStringLiteral("\r\n");
    return QStringLiteral("Die Projekt-Datenbank") + nl + datei + nl +
           QStringLiteral("enthält keine gültige Versionsangabe (\"") + version + QStringLiteral("\").") + nl + nl +
           QStringLiteral("Die Datenbank wird nicht angeglichen.");
}

// The tables every project file has from its first version on; the upgrade never creates them.
const char *const kStammTabellen[] = {"Projekt",      "Modul",     "Deckblatt",    "VorAvev",   "Objekt",
                                      "Verbindung",   "ZweigObjekt", "Verschaltung", "Leitung", "Zaehler",
                                      "Schalter",     "Verbraucher", "Motorschutz"};

// SQLite's quick check of the whole file: True only when it finds nothing.
bool dateiUnversehrt(const DbVerbindung &cnn)
{
    QSqlQuery q(cnn.db());
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
        return false;
    return q.value(0).toString() == QLatin1String("ok") && !q.next();
}

// Runs the steps whose version is above the stored one; `schrittVersion` follows the steps.
bool fuehreSchritteAus(const DbVerbindung &cnn, const QList<DbSchritt> &schritte, const QString &gespeichert,
                       QString &schrittVersion, QString &grund)
{
    for (const DbSchritt &s : schritte) {
        schrittVersion = s.Version;
        if (VersionKleiner(gespeichert, s.Version) && !FuehreDbSchrittAus(cnn, s, &grund))
            return false;
    }
    return true;
}

// The message of a failed upgrade, as the callers show it.
QString angleichungsText(const QString &schrittVersion)
{
    if (schrittVersion.isEmpty())
        return QStringLiteral("Angleichung der Datenbank auf die aktuelle Version fehlgeschlagen");
    return QStringLiteral("Angleichung der Datenbank auf Version ") + schrittVersion +
           QStringLiteral(" ist fehlgeschlagen");
}

// A failure of the upgrade outside its statements (the generation copy): reported like one.
void meldeAngleichungsFehler(const QString &grund)
{
    try {
        Raise(errDatenbank, kModul, grund);
    } catch (...) {
        MeldeFehler(kxpgrid::ErrPtnr(), kModul, QStringLiteral("PruefeDB"));
    }
}

} // namespace

ProjektDatenbank &Projektdatenbank()
{
    // Never destroyed with the other statics: Qt's connection registry may be gone by then. The
    // connection is closed when the application object ends.
    // Every write into the open project's file passes the gate, whichever writer runs it.
    static ProjektDatenbank *p = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine([] { Projektdatenbank().Verbindung.Schliessen(); });
        auto *d = new ProjektDatenbank;
        d->Verbindung.SetzeSchreibpruefung(
            [](const QString &datei) { return PruefeZielProjektdatei(datei, ProjektZiel::OffeneDatei); });
        return d;
    }();
    return *p;
}

bool SQLAusfuehren(const DbVerbindung &cnn, const QString &sql)
{
    return SqlAusfuehren(cnn, sql);
}

bool PruefeSchreibbareProjektdatei(const QString &datei)
{
    if (!QFileInfo(datei).isFile() || dateiSchreibbar(datei))
        return true;
    MsgBox(QStringLiteral("Die Projektdatei\r\n") + datei +
               QStringLiteral("\r\nist schreibgeschützt und kann deshalb nicht als Projekt geöffnet werden: "
                              "kalvex pro speichert die Pläne in der geöffneten Projektdatei.\r\n\r\n"
                              "Heben Sie den Schreibschutz auf oder kopieren Sie die Datei in einen Ordner, "
                              "in dem Sie schreiben dürfen. Einzelne Pläne übernimmt 'Anlagenplan > Import' "
                              "auch aus einer schreibgeschützten Projektdatei."),
           MsgKnoepfe::OK, MsgSymbol::Warnung, AppTitel());
    return false;
}

QString ProjektdateiName(const QString &gewaehlt)
{
    const QString endung = QStringLiteral(".sqlite");
    return gewaehlt.endsWith(endung, Qt::CaseSensitive) ? gewaehlt : gewaehlt + endung;
}

QString SchreibsperreGrund(const QString &datei)
{
    const QFileInfo fi(datei);
    const QFileInfo ordner(fi.absolutePath());
    // SQLite writes its journal beside the file: a protected folder stops every write as well.
    if (!ordner.isDir())
        return QStringLiteral("liegt in einem Ordner, den es nicht mehr gibt");
    if (!schreibbar(ordner))
        return QStringLiteral("liegt in einem schreibgeschützten Ordner");
    if (fi.isFile() && !dateiSchreibbar(datei))
        return QStringLiteral("ist schreibgeschützt");
    return QString();
}

bool PruefeZielProjektdatei(const QString &datei, ProjektZiel ziel, const QString &ausgangsDatei)
{
    const QFileInfo fi(datei);
    const QFileInfo ordner(fi.absolutePath());
    const QString nl = QStringLiteral("\r\n");
    const DbVerbindung &offen = Projektdatenbank().Verbindung;
    // The same file by another name (a link, "." or "..") is the same file.
    const auto dieselbe = [&fi](const QString &andere) {
        return !andere.isEmpty() && fi.exists() && fi.canonicalFilePath() == QFileInfo(andere).canonicalFilePath();
    };
    QString text;
    if (ziel == ProjektZiel::NeueDatei && ((offen.IstOffen() && dieselbe(offen.Datei())) || dieselbe(ausgangsDatei)))
        // The empty project file would replace every plan of the open project, or of the project
        // the command started from.
        text = QStringLiteral("Die geöffnete Projektdatei kann nicht als Ziel gewählt werden.");
    else if (ziel == ProjektZiel::OffeneDatei && !SchreibsperreGrund(datei).isEmpty())
        text = QStringLiteral("Die Datei") + nl + datei + nl + SchreibsperreGrund(datei) +
               QStringLiteral(": kalvex pro schreibt nichts in sie. Der Plan im Editor und Ihre Eingaben bleiben erhalten.") +
               nl + nl +
               QStringLiteral("Speichern Sie den geöffneten Plan mit 'Projekt → Speichern unter…' in einer neuen "
                              "Projektdatei, oder heben Sie den Schreibschutz auf und wiederholen Sie den Befehl.");
    else if (!ordner.isDir() || !schreibbar(ordner))
        text = QStringLiteral("Im Ordner") + nl + fi.absolutePath() + nl +
               QStringLiteral("kann keine Projektdatei angelegt werden: ") +
               (ordner.isDir() ? QStringLiteral("Der Ordner ist schreibgeschützt.")
                               : QStringLiteral("Der Ordner existiert nicht.")) +
               nl + nl + QStringLiteral("Wählen Sie einen Ordner, in dem Sie schreiben dürfen.");
    else if ((fi.exists() || fi.isSymLink()) && !fi.isFile())
        // A folder, or anything else that is no file, is never removed to make room.
        text = QStringLiteral("Die Projektdatei") + nl + datei + nl +
               QStringLiteral("kann nicht angelegt werden: ") +
               (fi.isDir() ? QStringLiteral("Unter diesem Namen gibt es bereits einen Ordner.")
                           : QStringLiteral("Unter diesem Namen gibt es bereits einen Eintrag, der keine Datei ist.")) +
               nl + nl + QStringLiteral("Wählen Sie einen anderen Dateinamen.");
    else if (fi.isFile() && !dateiSchreibbar(datei))
        text = QStringLiteral("Die Datei") + nl + datei + nl +
               QStringLiteral("ist schreibgeschützt und wird deshalb nicht überschrieben.") + nl + nl +
               QStringLiteral("Wählen Sie einen anderen Dateinamen. Soll diese Datei ersetzt werden, heben Sie "
                              "zuerst ihren Schreibschutz auf.");
    if (!text.isEmpty()) {
        MsgBox(text, MsgKnoepfe::OK, MsgSymbol::Warnung, AppTitel());
        return false;
    }
    // A path SQLite cannot take says so with its own message.
    return PruefeDbPfad(datei);
}

int PruefeProgrammNameInDB(const QString &datei, bool nurLesen)
{
    IVTRQErrPtnr *errPtnr = kxpgrid::ErrPtnr();
    if (!nurLesen && !PruefeSchreibbareProjektdatei(datei))
        return dbNichtSchreibbar;
    return FehlerProzedur(errPtnr, kModul, QStringLiteral("PruefeProgrammNameInDB"), int(dbUnerwarteterFehler),
                          [&]() -> int {
                              DbVerbindung cnn;
                              if (!OeffneJetDatenbank(datei, cnn, {}, {}, {}, nurLesen))
                                  return dbNichtSchreibbar;
                              // A damaged file, or one without the tables of a project file, is no
                              // project file: it is refused here, before anything reads or writes it.
                              if (!dateiUnversehrt(cnn))
                                  return dbFremderName;
                              if (!DbTabelleExistiert(cnn, QStringLiteral("Programm")))
                                  return dbOhneNamenszeile;
                              for (const char *tabelle : kStammTabellen)
                                  if (!DbTabelleExistiert(cnn, QString::fromLatin1(tabelle)))
                                      return dbFremderName;
                              QString grund;
                              auto rs = Recordset::Lies(cnn,
                                                        RecordsetSql(QStringLiteral("Programm"), QStringLiteral("*"),
                                                                     QStringLiteral("Eintrag = ?"), {}),
                                                        {QStringLiteral("Name")}, &grund);
                              if (!rs)
                                  Raise(errDatenbank, kModul, grund);
                              if (rs->IsEOF())
                                  return dbOhneNamenszeile;
                              return FeldText(rs->Feld(QStringLiteral("Wert"))).toUpper() == QLatin1String("RUVOZOROR")
                                         ? dbIstProjektdatei
                                         : dbFremderName;
                          });
}

QString GibMirDBVersion(const QString &datei)
{
    IVTRQErrPtnr *errPtnr = kxpgrid::ErrPtnr();
    return FehlerProzedur(errPtnr, kModul, QStringLiteral("GibMirDBVersion"), QString(), [&]() -> QString {
        DbVerbindung cnn;
        if (!OeffneJetDatenbank(datei, cnn, {}, {}, {}, true))
            return {};
        QString grund;
        auto rs = Recordset::Lies(
            cnn, RecordsetSql(QStringLiteral("Programm"), QStringLiteral("*"), QStringLiteral("Eintrag = ?"), {}),
            {QStringLiteral("Version")}, &grund);
        if (!rs)
            Raise(errDatenbank, kModul, grund);
        if (rs->IsEOF())
            return {};
        return FeldText(rs->Feld(QStringLiteral("Wert")));
    });
}

bool PruefeDB(QString &datei, const QString &gespeicherteVersion, QString &schrittVersion, bool &fehler)
{
    fehler = true;
    schrittVersion.clear();

    // A missing or malformed version would run every step over data that may be current.
    if (!IstDbVersion(gespeicherteVersion)) {
        MsgBox(versionsMeldung(datei, gespeicherteVersion), MsgKnoepfe::OK, MsgSymbol::Warnung);
        fehler = false;
        return false;
    }
    if (!VersionKleiner(gespeicherteVersion, AktuelleDbVersion())) {
        schrittVersion = AktuelleDbVersion();
        return true;
    }

    const int generation = generationVon(gespeicherteVersion);
    schrittVersion = generation == 1 ? QStringLiteral("1.8.0") : QStringLiteral("2.1.0");

    // Generations 1 and 2 are upgraded in a copy. The user is asked before anything changes, and
    // the chosen file itself is never altered.
    QString arbeitsDatei = datei;
    const bool mitKopie = generation < 3;
    if (mitKopie) {
        const QString kopie = generationsKopieName(datei);
        if (MsgBox(kopierFrage(datei, generation, kopie), MsgKnoepfe::JaNein, MsgSymbol::Frage) != MsgAntwort::Ja) {
            fehler = false;
            return false;
        }
        // The copy is a new project file: the gate refuses it before the question and, as the file
        // may have changed while the question stood, again before anything is removed.
        if (!PruefeZielProjektdatei(kopie)) {
            fehler = false;
            return false;
        }
        if (DateiExistiert(kopie)) {
            if (MsgBox(ueberschreibFrage(kopie), MsgKnoepfe::JaNein, MsgSymbol::Frage) != MsgAntwort::Ja ||
                !PruefeZielProjektdatei(kopie)) {
                fehler = false;
                return false;
            }
            if (!DateiLoeschen(kopie)) {
                meldeAngleichungsFehler(QStringLiteral("Die Datei ") + kopie + QStringLiteral(" kann nicht gelöscht werden."));
                return false;
            }
        }
        if (!QFile::copy(datei, kopie)) {
            meldeAngleichungsFehler(QStringLiteral("Die Kopie ") + kopie + QStringLiteral(" kann nicht angelegt werden."));
            return false;
        }
        QFile::setPermissions(kopie, QFile::permissions(kopie) | QFileDevice::WriteOwner);
        arbeitsDatei = kopie;
    }

    // The whole upgrade is one transaction, so a failed step leaves the file as it was. The error
    // component learns the step and the database's own text; "retry" runs the upgrade again,
    // every other answer ends it (a statement cannot be skipped inside a rolled-back run).
    bool ok = false;
    const SchrittErgebnis lauf = FehlerSchritt(kxpgrid::ErrPtnr(), kModul, QStringLiteral("PruefeDB"), [&] {
        ok = false;
        DbVerbindung cnn;
        if (!dateiSchreibbar(arbeitsDatei) || !OeffneJetDatenbank(arbeitsDatei, cnn, {}, {}, {}, false))
            return; // the open has shown its own message
        DbTransaktion tx(cnn);
        QString grund;
        bool schritteOk = tx.Aktiv() &&
                          fuehreSchritteAus(cnn, DbSchritteVorKopie(), gespeicherteVersion, schrittVersion, grund) &&
                          fuehreSchritteAus(cnn, DbSchritteNachKopie(), gespeicherteVersion, schrittVersion, grund);
        if (!tx.Aktiv() && grund.isEmpty())
            grund = cnn.db().lastError().text();
        if (schritteOk) {
            // The version row is updated, never inserted: a file without it fails here.
            QSqlQuery q(cnn.db());
            schritteOk = q.prepare(QStringLiteral("UPDATE Programm SET Wert = ? WHERE Eintrag = ?"));
            if (schritteOk) {
                q.addBindValue(AktuelleDbVersion());
                q.addBindValue(QStringLiteral("Version"));
                schritteOk = q.exec() && q.numRowsAffected() > 0;
            }
            if (!schritteOk)
                grund = q.lastError().isValid() ? q.lastError().text()
                                                : QStringLiteral("keine Zeile 'Version' in Programm");
        }
        if (schritteOk && !tx.Commit()) {
            schritteOk = false;
            grund = cnn.db().lastError().text();
        }
        if (!schritteOk) {
            tx.Rollback();
            Raise(errDatenbank, kModul, angleichungsText(schrittVersion) + QStringLiteral("\r\n") + grund);
        }
        ok = true;
    });
    if (lauf != SchrittErgebnis::Ausgefuehrt)
        ok = false;
    if (!ok) {
        if (mitKopie)
            QFile::remove(arbeitsDatei);
        return false;
    }
    datei = arbeitsDatei;
    return true;
}

bool NeuereVersionBestaetigt(const QString &datei, const QString &gespeicherteVersion)
{
    if (!IstDbVersion(gespeicherteVersion) || !VersionKleiner(AktuelleDbVersion(), gespeicherteVersion))
        return true;
    const QString nl = QStringLiteral("\r\n");
    const QString text = QStringLiteral("Die Projekt-Datenbank") + nl + datei + nl +
                         QStringLiteral("stammt aus einer neueren Version von kalvex pro (Datenbank-Version ") +
                         gespeicherteVersion + QStringLiteral(", dieses Programm: ") + AktuelleDbVersion() +
                         QStringLiteral(").") + nl + nl +
                         QStringLiteral("Daten, die diese Version nicht kennt, können beim Speichern verloren gehen.") +
                         nl + nl + QStringLiteral("Möchten Sie die Datenbank trotzdem öffnen?");
    return MsgBox(text, MsgKnoepfe::JaNein, MsgSymbol::Warnung) == MsgAntwort::Ja;
}

bool KopiereLeereDatenbank(const QString &dateiName, const QString &ausgangsDatei)
{
    IVTRQErrPtnr *errPtnr = kxpgrid::ErrPtnr();
    const QString proc = QStringLiteral("KopiereLeereDatenbank");
    ProjektDatenbank &projekt = Projektdatenbank();

    // Every check that can refuse runs while the open project is still open on its file, and on
    // the very name that is written: the open project's own file, a write-protected file or
    // folder, a folder of that name, a path SQLite cannot take, a missing empty project file.
    QString ziel = ProjektdateiName(dateiName);
    if (!PruefeZielProjektdatei(ziel, ProjektZiel::NeueDatei, ausgangsDatei))
        return false;
    QString quelle = GlobalePfade().strDatenbankPfad + QLatin1Char('/') + LeereDatenbankName();
    if (!QFileInfo::exists(quelle))
        quelle = ProgrammDatenbankPfad() + QLatin1Char('/') + LeereDatenbankName();
    SchrittErgebnis r = FehlerSchritt(errPtnr, kModul, proc, [&] {
        if (!QFileInfo::exists(quelle))
            Raise(53, kModul, QStringLiteral("Datei nicht gefunden: ") + quelle);
    });
    if (r == SchrittErgebnis::Verlassen)
        return false;
    // The new file has the empty project file's version. One of an older generation is upgraded
    // in a generation copy beside the new file, which is a new project file as well: the gate
    // checks it here, while it can still tell the open project's file, and the refusal leaves the
    // open project open. (The upgrade checks it again, as the folder may change while it asks.)
    const QString vorlageVersion = GibMirDBVersion(quelle);
    const bool veraltet = VersionKleiner(vorlageVersion, AktuelleDbVersion());
    if (veraltet && IstDbVersion(vorlageVersion) && generationVon(vorlageVersion) < 3 &&
        !PruefeZielProjektdatei(generationsKopieName(ziel), ProjektZiel::NeueDatei, ausgangsDatei))
        return false;

    // Only now, right before the file is written, the project connection closes.
    projekt.Verbindung.Schliessen();
    projekt.Pfad.clear();
    r = FehlerSchritt(errPtnr, kModul, proc, [&] {
        if (QFileInfo::exists(ziel) && !QFile::remove(ziel))
            Raise(70, kModul, QStringLiteral("Zugriff verweigert: ") + ziel);
        if (!QFile::copy(quelle, ziel))
            Raise(75, kModul, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + ziel);
        QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::WriteOwner);
    });
    if (r == SchrittErgebnis::Verlassen)
        return false;

    bool abgelehnt = false;
    r = FehlerSchritt(errPtnr, kModul, proc, [&] {
        // The new file is a byte copy of the empty project file, read above.
        if (!veraltet)
            return;
        QString schritt;
        bool fehler = false;
        if (PruefeDB(ziel, vorlageVersion, schritt, fehler))
            return;
        if (!fehler) {
            abgelehnt = true;
            return;
        }
        Raise(schritt.isEmpty() ? -1002 : -1001, kModul, angleichungsText(schritt));
    });
    if (abgelehnt || r == SchrittErgebnis::Verlassen)
        return false;

    if (!OeffneJetDatenbank(ziel, projekt.Verbindung, {}, {}, {}, false))
        return false;
    projekt.Pfad = ziel;
    return true;
}

} // namespace kxp
