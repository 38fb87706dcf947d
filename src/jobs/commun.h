#pragma once
// What the job screens share: their help documents, the stepping pictures,
// and the texts they build.
#include <functional>
#include <string>

#include "platform/control.h"

namespace jobs {

// The help document of the settings for a screen ("DocAideEntreeAppli", ...).
std::string DocAide(const std::string& nom);
// A UI text without its first character.
std::string TexteSansPremier(int numero);
// ListeAppli(i), or 0 for an index outside the list.
int ElementListe(int i);
// IdentAppli(job), or "" for a number outside the table.
std::string IdentifiantDe(int job);
// The four stepping pictures: MOINS, PLUS, MOINS12, PLUS12 (steps -1, +1,
// -12, +12).
void ChargerImagesPas(platform::Image& moins1, platform::Image& plus1, platform::Image& moins12,
                      platform::Image& plus12);
// A mouse-up on a stepping picture (any button) makes its step.
void RelierImagesPas(platform::Image& moins1, platform::Image& plus1, platform::Image& moins12,
                     platform::Image& plus12, const std::function<void(int)>& pas);
// One step through the job choice's list: PosAppli moves, NumAppli takes the
// job there; gives that job.
int PasAppli(int pas);
// The job number box: centred, bold, three characters at most, and only
// backspace, "-" and the digits pass.
void PreparerBoiteNumero(platform::TextBox& boite);
// Characters of a UTF-8 text.
int Caracteres(const std::string& utf8);

}  // namespace jobs
