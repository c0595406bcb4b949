#pragma once
// The network element protocol: the members every element of a network answers (feed-in, board,
// branch, load and the devices inside a branch). The network and the rest of the model reach every
// element through this class only; the folders above the model (the calculation, which holds the
// boards, branches and loads in its records (Rechendaten.h), the diagram, the plans, the windows)
// also use the element classes themselves.
//
// Conventions:
// - A property of the old protocol keeps its name: the getter is `X()`, the setter `X(value)`.
//   A class that overrides one of the two must also override the other or write
//   `using clsNetzElement::X;`, otherwise the other overload is hidden in the concrete class.
// - A member that a class does not answer keeps the default here, which raises error 438
//   ("member not answered") to the caller, as IElementWerte does. The node members have the
//   default answers the protocol gives the classes without such a link (False, no input).
// - Elements are always created as std::shared_ptr (the factory does so); the network keeps them
//   in its registry and hands out plain pointers that are valid while the element is registered.
// - Per-output and per-place lists are 0-based vectors: output 1 / place 1 is at index 0.
//   Phase flags use an array indexed like the conductors: [1] L1, [2] L2, [3] L3 ([0] is unused).
#include "IElementWerte.h"
#include "KXPGrid4_export.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class clsNetz;
class QImage;
class QPaintDevice;
class QPainter;
namespace kxp {
class DbVerbindung;
class clsMFPic; // picture builder of the symbols (clsMFPic.h)
}
using kxp::clsMFPic;

// Class identifiers of the element classes (the network itself answers 0).
namespace KlassenID {
constexpr short Netz = 0;
constexpr short Netzeinspeisung = 1;
constexpr short Leitung = 2;
constexpr short Verbraucher = 3;
constexpr short Verteilung = 4;
constexpr short Zaehler = 5;
constexpr short Hausanschlusskasten = 6;
constexpr short Sicherung = 7;
constexpr short Fehlerstromschutzschalter = 8;
constexpr short Zweig = 9;
constexpr short Leitungsschutzschalter = 10;
constexpr short Motorschutzschalter = 11;
constexpr short Sicherungslasttrenner = 12;
constexpr short SelektiverHauptleitungsschutzschalter = 13;
constexpr short Schalter = 14;
constexpr short Klemme = 15;
constexpr short AllgKomponente = 16;
constexpr short Leistungsschalter = 17;
constexpr short KombinierterFILS = 18;
constexpr short Hoechste = 18;
} // namespace KlassenID

// IDs of the two elements every network starts with (clsNetz::Create): the feed-in, the root of
// the tree, and the main board it feeds. Walks up the tree end at one of them.
namespace NetzID {
constexpr qint32 Einspeisung = 1;
constexpr qint32 Hauptverteilung = 2;
} // namespace NetzID

// Phase flags of a wiring: index 1..3 = L1..L3 present; index 0 unused.
using LeiterFlags = std::array<bool, 4>;

class clsNetzElement;
// A check of what a device's dialog entered for the board layout plan, asked before the dialog
// stores anything: the device, the layout height and width in mm and the rail flag it would then
// have. True lets the dialog store its values; False stores none of them and puts into the last
// argument what the device would meet (the caller tells the planner and shows the dialog again
// with what was entered). The check itself shows nothing.
using VAPEinbaupruefung = std::function<bool(clsNetzElement &, double, double, bool, QString &)>;

class KXPGRID4_EXPORT clsNetzElement : public IElementWerte, public std::enable_shared_from_this<clsNetzElement> {
public:
    // Public variables that other code reads and writes by name.
    bool blnSelected = false;  // selected in the editor
    short intStatus = 0;       // check status code, the same storage as Status
    short intFillstyle = 0;    // fill style of the symbol background in the diagram, 0 = none

    clsNetzElement() = default;
    ~clsNetzElement() override;
    clsNetzElement(const clsNetzElement &) = delete;
    clsNetzElement &operator=(const clsNetzElement &) = delete;

    // ---- identity ------------------------------------------------------------------------
    virtual short ClassID() const = 0;
    // Only the fuse family takes its identifier after creation; every other class refuses (438).
    virtual void ClassID(short intClassID);

    qint32 ID() const { return m_lngID; }
    void ID(qint32 lngID) { m_lngID = lngID; }

    clsNetz *Net() const { return m_oNet; }
    void Net(clsNetz *oNet) { m_oNet = oNet; }

    // Running number within the class, -1 until the element is registered.
    qint32 NO() const { return m_lngNO; }
    void NO(qint32 lngNO);

    virtual QString Name() const { return m_strName; }
    virtual void Name(const QString &strName) { m_strName = strName; }

    virtual QString BMK() const { return m_strBMK; }
    virtual void BMK(const QString &strBMK) { m_strBMK = strBMK; }
    virtual QString BMK_KeyArt() const = 0;

    // ID of the distribution-board plan; <= 0 means none.
    virtual qint32 VerteilerplanID() const { return m_lngVerteilerplanID; }
    virtual void VerteilerplanID(qint32 lngID) { m_lngVerteilerplanID = lngID; }

    virtual short Status() const { return intStatus; }
    virtual void Status(short intNeu) { intStatus = intNeu; }

    // ---- network diagram -----------------------------------------------------------------
    // Top-left corner of the element's cell in diagram pixels; lngZusatz is the place number.
    virtual void Set_Position(float sngX, float sngY, qint32 lngZusatz);
    virtual void Get_Position(float &sngX, float &sngY, qint32 &lngZusatz) const;
    // True when the point lies inside the element's grid cell; a board also reports the output row.
    virtual bool IsGridPosition(float sngX, float sngY, qint32 &lngZusatz);
    virtual clsMFPic *Metafile();
    // The symbol rendered as a 60 x 60 picture.
    virtual QImage Pic(short intTyp);
    virtual void MetafileSymbolToPb(short intTyp, QPaintDevice &pb);
    // Builds the symbol with the element's picture builder and plays it onto the painter (screen,
    // image, printer): without a size into the diagram cell at (x, y) relative to the drawing origin;
    // with a size (width + height >= 0) straight into that rectangle.
    virtual void DrawMetafile(short intTyp, QPainter &dc, float sngX0, float sngY0, qint32 lngWidth = -1,
                              qint32 lngHeight = -1);

    // ---- circuit diagram -----------------------------------------------------------------
    virtual void Set_PositionSLP(float sngX0, float sngY0, qint32 lngZusatz);
    virtual void Get_PositionSLP(float &sngX0, float &sngY0, qint32 &lngZusatz) const;
    // Position number and direction (1 or -1); not answered by the branch.
    virtual void Set_ConfigSLP(qint32 lngPosNr, qint32 lngRichtung, qint32 lngZusatz);
    virtual void Get_ConfigSLP(qint32 &lngPosNr, qint32 &lngRichtung, qint32 lngZusatz) const;
    virtual bool DrawMetafile_SLP(short intTyp, QPainter &dc, qint32 lngRasterWidth, qint32 lngRasterHeight);

    // ---- layout plan of a board (loads and branch devices) --------------------------------
    virtual qint32 VAPReferenz() const;
    virtual void VAPReferenz(qint32 lngID);
    virtual bool VAPReiheneinbau() const;
    virtual void VAPReiheneinbau(bool blnWert);
    virtual void VAP_Status(short intWert);
    virtual void Set_VAPPosition(double dblX, double dblY);
    virtual void Get_VAPPosition(double &dblX, double &dblY) const;
    virtual void Set_VAPHoeheBreite(double dblHoehe, double dblBreite);
    virtual void Get_VAPHoeheBreite(double &dblHoehe, double &dblBreite) const;
    virtual void DrawMetafile_VAP(QPainter &dc, float sngPixProMM_X, float sngPixProMM_Y, float sngLeft,
                                  float sngTop);
    virtual float PLE() const;
    virtual void PLE(float sngWert);
    // The layout height and width (mm) and the rail flag the element would have once schreiben
    // has written a dialog's values into it, found on a copy of it: the element itself keeps
    // everything. For the check a dialog asks before it stores (VAPEinbaupruefung).
    void VAPEinbauNach(const std::function<void(clsNetzElement &)> &schreiben, double &dblHoehe,
                       double &dblBreite, bool &blnReiheneinbau) const;

    // ---- devices inside a branch ---------------------------------------------------------
    virtual qint32 ZweigID() const;
    virtual void ZweigID(qint32 lngID);

    // ---- copy and persistence ------------------------------------------------------------
    // Copies the element's own data from an element of the same class (never ID, NO, links).
    virtual void CopyParam(const clsNetzElement &oQuelle);
    // Appends / reads the element's row of its own table for the network case lngNetzID.
    virtual bool Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID);
    virtual bool Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID);

    // ---- links of the node kinds (feed-in, load, board, branch) ---------------------------
    // Records the input link; False (nothing stored) when the connection rule forbids it.
    virtual bool ConnectIN(qint32 lngConnectID, qint32 lngConnectKlemme);
    // Records the element fed at the own output lngMeineKlemme.
    virtual bool ConnectOUT(qint32 lngConnectID, qint32 lngMeineKlemme);
    virtual bool DisconnectIN(qint32 lngDisconnectID);
    virtual bool DisconnectOUT(qint32 lngDisconnectID);
    // Feeding element (-1 none) and its output number.
    virtual bool Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const;
    // One entry per output (output 1 at index 0): fed element ID or -1; terminal numbers 1 or -1.
    virtual bool Get_ConnectionsOUT(std::vector<qint32> &alngOut, std::vector<qint32> &alngKlemme) const;
    // The entry of output lngKlemme of that list (fed element ID or -1); False when the element
    // has no output list or no such output. Elements with many outputs answer without the list.
    virtual bool Get_ConnectionOUT(qint32 lngKlemme, qint32 &lngOut) const;
    // Phase wiring seen at the own output or terminal lngKlemme.
    virtual bool Get_Verschaltung(short &intPEN, LeiterFlags &ablnL, qint32 lngKlemme) const;
    virtual bool Set_Verschaltung(short intPEN, const LeiterFlags &ablnL, qint32 lngKlemme);

    // ---- class-specific members that the network itself calls -----------------------------
    // Board: appends one output at the end.
    virtual qint32 AddAbgang_Ende();
    // Load: the number of equal loads its symbol shows (the symbol prototypes set it).
    virtual void Set_Anzahl(short intNewValue);
    // Branch: device IDs in physical order from input to output (place 1 at index 0), entries <= 0
    // are empty places; returns the number of occupied places (devices), not the list length.
    virtual qint32 Get_ZweigObjects(std::vector<qint32> &alngID) const;
    // Branch: hands its board plan on to its devices (the plans mark their members with it).
    virtual void Set_VerteilerplanID_Zweigobjekte();
    // Cable: length in m (the plans skip cables of length 0 when they look for their root).
    virtual double Get_Laenge() const;
    // Branch: resistance and reactance per conductor (0 = N, 1..3 = L1..L3).
    virtual void Get_Impedanzen(clsNetz *oNetz, std::array<double, 4> &dblR, std::array<double, 4> &dblX);
    // Load: rated active power (W), reactive power (var), efficiency (%).
    virtual double Get_PNenn() const;
    virtual double Get_QNenn() const;
    virtual double Get_Wirkungsgrad() const;
    // Load: True when the load is a socket outlet (the board asks its loads).
    virtual bool Get_Steckdose() const;

    // Line colour of a symbol (BGR): blue while selected, otherwise grey for status -1, red for a
    // status of 1 or more, black for any other status.
    static qint32 FarbeNachStatus(bool blnSelected, short intStatus);
    // The corner brackets of a W x H layout symbol: top and bottom edges with the upper and lower
    // tenths of both sides (devices and the general layout component draw them alike).
    static void VAPKlammern(clsMFPic &mf, float W, float H);

protected:
    // Plays a finished symbol the way DrawMetafile promises: with a size (width + height >= 0)
    // straight into that rectangle at (x, y); without one (or without a network) into the
    // element's diagram cell at (x, y) relative to the drawing origin, up to the rounded start of
    // the next cell, and only when the cell lies in the drawn region.
    void SpieleInZelle(const kxp::clsMFPic &mf, QPainter &dc, float sngX0, float sngY0, qint32 lngWidth,
                       qint32 lngHeight) const;

    // Raises error 438 for a member that this class does not answer.
    [[noreturn]] void NichtBeantwortet(const char *member) const;

private:
    friend class clsNetz;
    qint32 m_lngID = 0;
    qint32 m_lngNO = -1;
    clsNetz *m_oNet = nullptr;
    QString m_strName;
    QString m_strBMK;
    qint32 m_lngVerteilerplanID = 0;
    float m_sngX = 0, m_sngY = 0;
    qint32 m_lngZusatz = 1;
    float m_sngSLP_X = 0, m_sngSLP_Y = 0;
    // Registration state kept by the network (class under which the number is indexed).
    bool m_blnRegistriert = false;
    short m_intIndexKlasse = 0;
};

using clsNetzElementPtr = std::shared_ptr<clsNetzElement>;
