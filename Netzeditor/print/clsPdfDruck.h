#pragma once
// The program's PDF engine: one object, held by the main window as its PDF control and handed to
// modDrucken::PDFStarten by every PDF output. It writes documents with QPdfWriter at a fixed
// resolution; a page is begun with its size in engine pixels and drawn through Painter().
#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;

namespace kxpgrid {

class clsPdfDruck {
public:
    clsPdfDruck();
    ~clsPdfDruck();
    clsPdfDruck(const clsPdfDruck &) = delete;
    clsPdfDruck &operator=(const clsPdfDruck &) = delete;

    // Starts and stops the engine; documents can be begun only while it runs.
    bool Starten();
    void Beenden();
    bool Gestartet() const { return m_gestartet; }

    // Resolution in dots per inch, x and y (600).
    int AufloesungX() const { return m_dpi; }
    int AufloesungY() const { return m_dpi; }

    // Begins a document into the file (False when the engine does not run or the file cannot be
    // written); the first page is begun with SeiteBeginnen.
    bool DokumentBeginnen(const QString &datei);
    // Begins a page of the size in engine pixels (the first page of the document or the next).
    bool SeiteBeginnen(int breitePx, int hoehePx);
    // Ends the current page (the next SeiteBeginnen starts a new one).
    void SeiteBeenden();
    // Ends the document and closes the file.
    void DokumentBeenden();
    bool DokumentOffen() const { return m_painter != nullptr; }
    // The painter of the current page (origin at the paper's top-left corner, engine pixels);
    // nullptr while no page is open.
    QPainter *Painter() const { return m_seiteOffen ? m_painter.get() : nullptr; }

private:
    int m_dpi = 600;
    bool m_gestartet = false;
    bool m_seiteOffen = false;
    bool m_ersteSeite = true;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace kxpgrid
