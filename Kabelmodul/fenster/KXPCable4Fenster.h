#pragma once
// Entry of the cable component's window library. Loading the library hands its dialogs to the
// component; a host that links it only for that may call KabelFensterAnmelden to make sure.
void KabelFensterAnmelden();
