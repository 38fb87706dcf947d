/*
 * Gives the link and the screens one common object for replies and acknowledgements, and names its
 * fields to a visitor.
 */
#include "state/liaison.h"

#include "state/nommer.h"

namespace state {

Liaison& liaison() {
  static Liaison l;
  return l;
}

void Liaison::visiter(platform::Variables& v) {
  NOMMER(ReponseCarte);
  NOMMER(ReponseCarte2);
  NOMMER(ReponseLecteur);
  NOMMER(CRAlimentation);
  NOMMER(CRDemarrage);
  NOMMER(CRArret);
  NOMMER(CR30);
  NOMMER(PortLecteurSortie);
  NOMMER(PortLecteurTables);
  NOMMER(PortRFID);
  // Starts as "9600,N,8,1", not empty, unless something overwrites it.
  NOMMER(ReglagesLecteurs);
}

}  // namespace state
