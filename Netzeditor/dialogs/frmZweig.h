#pragma once
// The branch editor "Netzzweig": edits the chain of series devices (at most six, at most one
// cable) between a board output and the board the branch feeds. It works on working copies made
// by the network's element factory; nothing reaches the network before OK ("&Übernehmen"), which
// replaces the branch's devices by the copies (every device gets the copy's new ID), stores name,
// device list and wiring and may carry a phase change downstream. Cancel releases the copies.
#include "IfrmZweig.h"
#include "KXPGrid4_export.h"
#include "ZweigGeraeteDialoge.h"
#include "clsNetzElement.h"

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class ctlAnschluss;
class clsVerteilung;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace kxp {
class fpNumFeld;
}

namespace kxpgrid {

class ZweigBox;

class KXPGRID4_EXPORT frmZweig : public QDialog, public IfrmZweig {
    Q_OBJECT
public:
    // Palette positions and the slot limit.
    static constexpr int kPalette = 14;
    static constexpr int kMaxSlots = 6;
    // Private drag type: "pbE <position>" for a palette box, "pb <box>" for a slot box.
    static const char *const kDragTyp;

    explicit frmZweig(QWidget *parent = nullptr);
    ~frmZweig() override;

    // ---- IfrmZweig ----
    void Init(clsNetz *oInitNetz, clsNetzElement *oInitVerteilung, qint32 lngInitAbgangNr) override;
    void ZeigeModal() override;
    bool blnChanged() const override { return m_blnChanged; }

    // ---- the editor's operations (slots are 1-based, palette positions 0..13) ----
    bool InitControls();
    void AnzahlGeaendert();
    int LeitungAktualisieren();
    bool ElementErzeugen(short intClassID, int intSlot);
    bool ElementEntfernen(int intSlot);
    void ElementVerschieben(int intVon, int intNach, bool blnFragen, bool &blnOk);
    void PaletteAktualisieren();
    bool ElementEinfuegen(int intVon, int intNach, short intClassID);
    void LueckeLinks(int intNach, bool &blnOk);
    void LueckeRechts(int intNach, bool &blnOk);
    bool HatLeerenSlot() const;
    void GetDaten();
    qint32 RecursionVerschaltung(clsNetzElement *oElement, qint32 lngZaehler, bool blnNurZaehlen);
    void Abbrechen();
    // A drop of the box named by the private drag text onto slot box intBox (0..5), or onto the
    // palette (intBox -1).
    void Ablegen(const QString &strQuelle, int intBox);
    // Double click on slot box intBox (0..5).
    void SlotDoppelklick(int intBox);
    // Writes the count field as the planner would: the count-change handling follows.
    void SetzeAnzahl(int a);

    // ---- state read by tests and the drawing ----
    int Anzahl() const { return static_cast<int>(m_alngElementID.size()); }
    qint32 SlotID(int k) const { return m_alngElementID[static_cast<size_t>(k - 1)]; }
    clsNetzElement *SlotElement(int k) const { return m_aoElement[static_cast<size_t>(k - 1)].get(); }
    int LeitungSlot() const { return m_intLeitungSlot; }
    short PaletteClassID(int p) const { return m_alngPaletteClassID[static_cast<size_t>(p)]; }
    clsNetzElement *PaletteElement(int p) const { return m_aoPaletteElement[static_cast<size_t>(p)].get(); }
    const KabelWerte &Kabel() const { return m_kabel; }
    ctlAnschluss *Anschluss() const { return m_ctlAnschluss; }
    QLineEdit *txtBez() const { return m_txtBez; }
    kxp::fpNumFeld *fpAnzahl() const { return m_fpAnzahl; }
    QPushButton *cmdOk() const { return m_cmdOk; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }
    QGroupBox *fraElemente() const { return m_fraElemente; }
    ZweigBox *pbE(int p) const { return m_pbE[static_cast<size_t>(p)]; }
    ZweigBox *pb(int i) const { return m_pb[static_cast<size_t>(i)]; }
    ZweigBox *pbR() const { return m_pbR; }
    const std::vector<QLabel *> &lblTitel() const { return m_lblTitel; }

    // Drawing of one box (called from the box's paint event).
    void BoxZeichnen(ZweigBox &box, QPainter &dc);

protected:
    void reject() override;
    void closeEvent(QCloseEvent *ev) override;
    // Drops on the palette frame, its backdrops and caption labels remove a slot's element.
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void SlotZeichnen(int intSlot);
    void PaletteZeichnen(int intPos);
    void EndSymboleZeichnen();
    void PrototypenErzeugen();
    void Platziere_pbR();
    void SlotLeeren(int k);
    // One step of the count-change handling (a = n + 1 or n - 1, or a = n).
    bool AnzahlSchritt(int a);
    bool GetDatenNeuerZweig(qint32 &lngZweigID, qint32 &lngVerteilungID);
    void NeuenZweigZuruecknehmen(qint32 lngZweigID, qint32 lngVerteilungID);
    void Kabeldialog(clsNetzElement &oLeitung);
    void Geraetedialog(clsNetzElement &oElement);

    bool m_blnChanged = false;
    bool m_blnSetAnzahl = false;
    clsNetz *m_oNetz = nullptr;
    clsNetzElement *m_oZweig = nullptr;
    clsNetzElement *m_oVerteilung = nullptr;
    qint32 m_lngAbgangNr = 0;
    std::unique_ptr<clsVerteilung> m_oSymbolAnfang;
    std::unique_ptr<clsVerteilung> m_oSymbolEnde;
    std::array<short, kPalette> m_alngPaletteClassID{};
    std::array<clsNetzElementPtr, kPalette> m_aoPaletteElement{};
    std::vector<qint32> m_alngElementID;
    std::vector<clsNetzElementPtr> m_aoElement;
    int m_intLeitungSlot = -1;
    int m_intPENArt = 0;
    LeiterFlags m_ablnPhasen{};
    LeiterFlags m_ablnPhasenStart{};
    KabelWerte m_kabel;

    ctlAnschluss *m_ctlAnschluss = nullptr;
    QLabel *m_lblBez = nullptr;
    QLineEdit *m_txtBez = nullptr;
    QGroupBox *m_fraElemente = nullptr;
    std::array<ZweigBox *, kPalette> m_pbE{};
    std::array<QWidget *, kPalette> m_pbDummy{};
    std::vector<QLabel *> m_lblTitel;
    QFrame *m_fraPb = nullptr;
    ZweigBox *m_pbL = nullptr;
    std::array<ZweigBox *, kMaxSlots> m_pb{};
    ZweigBox *m_pbR = nullptr;
    QFrame *m_fraFrame = nullptr;
    QLabel *m_lblAnz = nullptr;
    kxp::fpNumFeld *m_fpAnzahl = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

// One picture box of the editor: a palette box, a slot box or an end box. It paints through the
// editor, starts drags of the private type, takes drops and reports double clicks.
class KXPGRID4_EXPORT ZweigBox : public QWidget {
    Q_OBJECT
public:
    enum class Art { Palette, Slot, Anfang, Ende, Hintergrund };
    ZweigBox(frmZweig &frm, Art art, int index, QWidget *parent);
    Art art() const { return m_art; }
    int index() const { return m_index; }
    QColor Hintergrund() const { return m_hintergrund; }
    void SetzeHintergrund(const QColor &c) { m_hintergrund = c; update(); }
    // The drag text this box carries ("pbE 3", "pb 0").
    QString DragText() const;

protected:
    void paintEvent(QPaintEvent *ev) override;
    void mousePressEvent(QMouseEvent *ev) override;
    void mouseMoveEvent(QMouseEvent *ev) override;
    void mouseDoubleClickEvent(QMouseEvent *ev) override;
    void dragEnterEvent(QDragEnterEvent *ev) override;
    void dropEvent(QDropEvent *ev) override;

private:
    frmZweig &m_frm;
    Art m_art;
    int m_index;
    QColor m_hintergrund = Qt::white;
    QPoint m_druck;
    bool m_fehlerGemeldet = false;
};

} // namespace kxpgrid
