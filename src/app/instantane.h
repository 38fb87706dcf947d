#pragma once
// The snapshot of the program as JSON: the forms on screen with their
// controls (and the standard message boxes shown), and every shared-state
// variable by its name. The state part also goes the other way: a state
// object sets the shared state.
//
//   {"forms": [{"name", "caption", "left", "top", "width", "height",
//               "controls": [{"name", "index", "kind", "container", "left",
//                             "top", "width", "height", "caption", "text",
//                             "value", "visible", "enabled", "forecolor",
//                             "backcolor", "picture"}]}],
//    "state": {"Nom": value, ..., "Form.Nom": value}}
//
// Places and sizes are in twips, a control's relative to its container.
// Arrays are lists from index 0 (two dimensions: lists of rows), an empty
// variant is null, a record an object of its fields, a block of bytes its
// bytes in hexadecimal, a single the shortest decimal that reads back as the
// same single.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/variables.h"

namespace app {

using Json = nlohmann::ordered_json;

// The variables a visitor names, as a JSON object.
Json etatJson(const std::function<void(platform::Variables&)>& visiter);
// The shared state, with the public variables of the loaded forms.
Json etatPartage();
// The forms on screen, bottom first, then the standard message boxes.
Json formesAffichees();
Json instantane();

// Sets the variables of a state object; with `ecrire` false only checks it.
// Keys of the form "Form.Nom" (a form's public variables) are passed over.
// Returns "" when done, else what is wrong.
std::string appliquerEtatJson(const Json& etat, const std::function<void(platform::Variables&)>& visiter,
                              bool ecrire);

// Writes the snapshot to a host file through a temporary file and a rename;
// false (with the cause in `erreur`) when it cannot.
bool ecrireInstantane(const std::string& fichier, std::string& erreur);

}  // namespace app
