; Kadenzor's Windows installer: one user's install, no administrator rights.
; The program goes to $LOCALAPPDATA\Programs\Kadenzor, its entry to the
; user's Start menu and its uninstall key to HKCU, so that Windows lists it
; under Settings > Apps. The uninstaller removes exactly what this made.
; /S installs and uninstalls silently. win/installer/CMakeLists.txt passes
; VERSION (x.y.z), PROGRAM (the Kadenzor.exe to ship), ICON (the program's
; icon, which the installer and the uninstaller show too) and OUTFILE.

Unicode true
; The 32-bit stub does nothing under a 64-bit-only Wine, and still exits 0.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT}\Kadenzor"
!define PUBLISHER "Kadenzor developers"

Name "Kadenzor"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kadenzor"
BrandingText "Kadenzor ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Kadenzor.exe"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIAddVersionKey /LANG=${LANG_GERMAN} ProductName "Kadenzor"
VIAddVersionKey /LANG=${LANG_GERMAN} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} FileDescription "Kadenzor ${VERSION} installieren"
VIAddVersionKey /LANG=${LANG_GERMAN} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} LegalCopyright "Copyright (c) 2026 ${PUBLISHER}, MIT-Lizenz"

LangString StillRunning ${LANG_GERMAN} \
  "Kadenzor läuft noch. Bitte schließen Sie das Programm und wählen Sie dann Wiederholen."

; On Windows a running program can be neither replaced nor deleted: the user
; may close it and retry; silently, or on Cancel, the run stops (exit code 2).
!macro WhileRunning COMMAND
  ${Do}
    ClearErrors
    ${COMMAND}
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    ${IfCmd} MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDCANCEL ${||} Abort ${|}
  ${Loop}
!macroend

Section
  ; A parent folder or key that was not there before is ours to remove again;
  ; one that was there stays. A reinstall keeps the first install's record.
  ; The key is looked at first: writing the record makes it.
  ${GetParent} "$INSTDIR" $0
  ClearErrors
  EnumRegKey $1 HKCU "${UNINSTALL_PARENT}" 0
  ${If} ${Errors}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" MadeUninstallParent 1
  ${EndIf}
  ${IfNot} ${FileExists} "$0\*.*"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" MadeParentFolder 1
  ${EndIf}

  SetOutPath "$INSTDIR"
  !insertmacro WhileRunning 'File "/oname=Kadenzor.exe" "${PROGRAM}"'
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Kadenzor.lnk" "$INSTDIR\Kadenzor.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "Kadenzor"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\Kadenzor.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
  SectionGetSize 0 $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Section Uninstall
  !insertmacro WhileRunning 'Delete "$INSTDIR\Kadenzor.exe"'
  Delete "$SMPROGRAMS\Kadenzor.lnk"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" MadeParentFolder
  ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" MadeUninstallParent
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Only when empty: others may have put their own things there since.
  ${If} $0 = 1
    ${GetParent} "$INSTDIR" $2
    RMDir "$2"
  ${EndIf}
  ${If} $1 = 1
    DeleteRegKey /ifempty HKCU "${UNINSTALL_PARENT}"
  ${EndIf}
SectionEnd
