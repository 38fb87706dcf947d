#pragma once
// The reading choice screens: whether the code read on the tables
// (Lect_TABLES), the code printed on C4 envelopes (LectEnveloppeC4) or on
// C5/C6 envelopes (LectEnveloppeC5C6) is read on the machine. Each keeps its
// answer in a reading flag of the job; "no" is stored only once confirmed.
// At opening each reads the head of its default code file for the option
// word, whose bit &1 moves the yes/no frame (the reader layout).
#include "platform/control.h"

namespace codes {

class EcranLecture : public platform::Form {
 public:
  platform::TabPage& TabControlPage = add<platform::TabPage>("TabControlPage");
  platform::Frame& Frame1 = add<platform::Frame>(&TabControlPage, "Frame1");
  platform::OptionButton& OuiLect = add<platform::OptionButton>(&Frame1, "OuiLect");
  platform::OptionButton& NonLect = add<platform::OptionButton>(&Frame1, "NonLect");
  platform::CommandButton& DefPrioValider = add<platform::CommandButton>(&TabControlPage, "DefPrioValider");
  platform::CommandButton& DefPrioAnnuler = add<platform::CommandButton>(&TabControlPage, "DefPrioAnnuler");

 protected:
  EcranLecture(const std::string& nom, int& drapeau);

  // The screen's reading of its default file, its captions (UI text 477
  // present) and its reader layout; the question of a "no".
  virtual void Lire() = 0;
  virtual void Legendes() = 0;
  virtual bool DispositionLecteur() const = 0;
  virtual int Question() const { return 481; }
  // The whole load; the C5/C6 screen has its own.
  virtual void Form_Load();
  void ChargerImages();
  void ChargerLegendes();
  void SelectionnerLecture();

  int& drapeau_;

 private:
  void DefPrioValider_Click();
  void DefPrioAnnuler_Click();
  int drapeauOuverture_ = 0;
};

class Lect_TABLES : public EcranLecture {
 public:
  Lect_TABLES();

 protected:
  void Lire() override;
  void Legendes() override;
  bool DispositionLecteur() const override;
  int Question() const override { return 648; }
};

class LectEnveloppeC4 : public EcranLecture {
 public:
  LectEnveloppeC4();

 protected:
  void Lire() override;
  void Legendes() override;
  bool DispositionLecteur() const override;
};

class LectEnveloppeC5C6 : public EcranLecture {
 public:
  LectEnveloppeC5C6();

  platform::Frame& Frame2 = add<platform::Frame>(&TabControlPage, "Frame2");
  platform::OptionButton& OuiCollee = add<platform::OptionButton>(&Frame2, "OuiCollee");
  platform::OptionButton& nonCollee = add<platform::OptionButton>(&Frame2, "nonCollee");
  platform::CommandButton& ModiTemp_Ins = add<platform::CommandButton>(&TabControlPage, "ModiTemp_Ins");

 protected:
  void Form_Load() override;
  void Lire() override;
  void Legendes() override;
  bool DispositionLecteur() const override;

 private:
  void DispositionLecteurC5C6();
  void ModiTemp_Ins_Click();
};

Lect_TABLES& lect_TABLES();
LectEnveloppeC4& lectEnveloppeC4();
LectEnveloppeC5C6& lectEnveloppeC5C6();

}  // namespace codes
