#pragma once
// The backups and restores of the utilities screen: the system data and the
// jobs (backed up and restored) and the counters (backed up), each into a
// folder the operator picks, inside one frame: the screen locked while files
// are copied, its row of progress marks, the same end steps, and a file error
// reported in words.
//
// Nothing is lost or half written: every file to copy is checked first (a
// missing one, or one that would be copied onto itself, stops the transfer
// before anything is copied); each copy goes through a temporary file renamed
// over its target; the batch is flushed to the disk before the date file of
// a backup takes its name, last.
#include <string>

namespace utilities {

class UtilF;

void SauvegarderDonneesSysteme(UtilF& ecran);
void RestaurerDonneesSysteme(UtilF& ecran);
void SauvegarderApplications(UtilF& ecran);
void RestaurerApplications(UtilF& ecran);
void SauvegarderCompteurs(UtilF& ecran);

// The French text of a file error number: the cause the operator reads in
// every message, for the file errors the report names; its own words for
// any other number.
std::string TexteErreurFichier(int numero);
// The error report's detail line: in French the number and its text, in any
// other language the number alone; then the file's name on a line of its own.
std::string DetailErreur(int numero, int langue, const std::string& fichier);

}  // namespace utilities
