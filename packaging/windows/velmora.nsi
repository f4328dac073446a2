; The Windows installer: copies the folder of the zip package into Program
; Files, adds Start-menu entries, associates .ssf scenario files with the
; editor (with its icon), and registers an uninstaller that takes all of it
; away again. Built by tools/windows-package.sh:
;   makensis -DSTAGE=<folder> -DFILELIST=<uninstall list .nsh> -DOUTFILE=<setup.exe>
;            -DVERSION=<x.y.z> -DICON=<velmora.ico> velmora.nsi
; /S installs and uninstalls silently.
Unicode true
; A 64-bit installer for a 64-bit program (and Wine without 32-bit support runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define APP "Velmora"
!define PROGID "Velmora.Scenario"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "Software\${APP}" "InstallDir"
RequestExecutionLevel admin
BrandingText "${APP} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmora.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Section "Velmora"
  SetShellVarContext all
  SetRegView 64
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${APP}"
  CreateShortcut "$SMPROGRAMS\${APP}\Velmora シナリオエディタ.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0
  CreateShortcut "$SMPROGRAMS\${APP}\Velmora のアンインストール.lnk" "$INSTDIR\uninstall.exe"

  ; .ssf opens in the editor and shows its icon.
  WriteRegStr HKCR ".ssf" "" "${PROGID}"
  WriteRegStr HKCR "${PROGID}" "" "Velmora シナリオ"
  WriteRegStr HKCR "${PROGID}\DefaultIcon" "" "$\"$INSTDIR\velmora.exe$\",0"
  WriteRegStr HKCR "${PROGID}\shell\open\command" "" "$\"$INSTDIR\velmora.exe$\" $\"%1$\""

  WriteRegStr HKLM "Software\${APP}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\velmora.exe$\",0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'   ; SHCNE_ASSOCCHANGED
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  Delete "$SMPROGRAMS\${APP}\Velmora シナリオエディタ.lnk"
  Delete "$SMPROGRAMS\${APP}\Velmora のアンインストール.lnk"
  RMDir "$SMPROGRAMS\${APP}"

  ; The association goes only while it is still ours.
  ReadRegStr $0 HKCR ".ssf" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegKey HKCR ".ssf"
  DeleteRegKey HKCR "${PROGID}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${APP}"

  ; Only what the installer put there: a folder chosen by hand may hold
  ; other things, which stay.
  !include "${FILELIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
