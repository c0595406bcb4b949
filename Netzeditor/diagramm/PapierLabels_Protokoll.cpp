// The record of the labels put on paper (LabelProtokoll).
#include "PapierLabels_Intern.h"

namespace kxpdiagramm::papier {

namespace {

LabelProtokoll *g_protokoll = nullptr;

} // namespace

} // namespace kxpdiagramm::papier

using namespace kxpdiagramm;
using namespace kxpdiagramm::papier;

kxpdiagramm::LabelProtokoll::LabelProtokoll() : m_vorher(g_protokoll) { g_protokoll = this; }

kxpdiagramm::LabelProtokoll::~LabelProtokoll() { g_protokoll = m_vorher; }

kxpdiagramm::LabelProtokoll *kxpdiagramm::LabelProtokoll::Aktiv() { return g_protokoll; }
