#pragma once
// A distribution-board plan: one board and the elements downstream of it, with the plant identifier
// that the equipment identifiers of its elements carry. The network creates, keeps, selects and
// removes its plans; the plan windows complete this class with the layout and circuit diagrams.
#include "KXPGrid4_export.h"

#include <QString>
#include <QtGlobal>

class clsNetz;
namespace kxp {
class DbVerbindung;
}

class KXPGRID4_EXPORT clsVerteilerplan {
public:
    clsVerteilerplan() = default;
    virtual ~clsVerteilerplan() = default;
    clsVerteilerplan(const clsVerteilerplan &) = delete;
    clsVerteilerplan &operator=(const clsVerteilerplan &) = delete;

    // The owning network (not owned).
    clsNetz *Net() const { return m_oNet; }
    void Net(clsNetz *oNet) { m_oNet = oNet; }

    qint32 ID() const { return m_lngID; }
    void ID(qint32 lngID) { m_lngID = lngID; }
    qint32 NO() const { return m_lngNO; }
    void NO(qint32 lngNO) { m_lngNO = lngNO; }
    QString Name() const { return m_strName; }
    void Name(const QString &strName) { m_strName = strName; }
    // Plant identifier: equipment identifiers of the plan's elements start with "+" and this text.
    QString BMK_Anlage() const { return m_strBMK_Anlage; }
    void BMK_Anlage(const QString &strWert) { m_strBMK_Anlage = strWert; }

    // Called when the plan becomes the current one; prepares the plan's selection state.
    virtual void InitSelection();
    // Called before the plan is removed: every element of the plan leaves it (VerteilerplanID -1).
    virtual void Dispose();

    // Appends the plan's row of table Verteilerplan for the network case lngNetzID (PlanID, VorAvevID,
    // plant identifier in BMK, name in Bezeichnung; empty texts as Null). Earlier rows are not
    // removed. Errors go to the error partner as "clsVerteilerplan", "Save"; False when left.
    virtual bool Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID);
    // Reads the plan's row of the case (by its ID): plant identifier and name. Without a row nothing
    // changes. Errors go to the error partner as "clsVerteilerplan", "Load"; False when left.
    virtual bool Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID);

private:
    clsNetz *m_oNet = nullptr;
    qint32 m_lngID = 0;
    qint32 m_lngNO = 0;
    QString m_strName;
    QString m_strBMK_Anlage;
};
