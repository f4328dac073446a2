;初期設定
	Title "起動モード選択"
	Screen 0,215,50,1,dispx-215/2,dispy-50/2
	Buffer 3,640,480,0
	Buffer 4,640,480,0
	GSel 0
	GMode 2
	LastDrawMode=1:LastDrawMaterialR=255:LastDrawMaterialG=255:LastDrawMaterialB=255
	LastTextColorR=0:LastTextColorG=0:LastTextColorB=0
	DataNumber=100
	Dim D,DataNumber
	Alloc Note,100000

	Objsize 100,32
	Pos 8,10
	Button "全画面",*FullScreen
	Pos 108,10
	Button "ウインドウ",*Window
	GSel 0,1:Stop

	*Window
	Title "":Screen 0,640,480,0,dispx-640/2,dispy-480/2
	MainWindow=0
	Pos 10,10
	GoTo *Page1
	*FullScreen
	ChgDisp 3
	BgScr 2,640,480,0
	MainWindow=2
	Pos 10,10
	GoTO *Page1

;諸関数----------------------------------------------------------------------------------------------
*ClearPage
	If LastDrawMode=1 : Color LastDrawMaterialR,LastDrawMaterialG,LastDrawMaterialB:BoxF 0,0,640,480:Color LastTextColorR,LastTextColorG,LastTextColorB
	If LastDrawMode=2 : Pos 0,0:GSel 3:PicLoad LastDrawMaterial,0,640,480:GSel MainWindow:GZoom 640,480,3,0,0,LastMaterialSizeX,LastMaterialSizeY
	Pos 10,10
	Return
*PressKey
	AWait
	GetKey ESC,27
	GetKey Key0,32
	If ESC=1 :Gosub *ExitGame
	If Key0=1 :GoTo *PressKey
	*PressKeyLoop
	AWait
	GetKey ESC,27
	GetKey Key0,32
	GetKey F1,112
	GetKey F2,113
	GetKey F3,114
	GetKey F4,115
	GetKey F5,116
	GetKey F6,117
	GetKey F7,118
	GetKey F8,119
	GetKey F9,120
	If (F1=1)and(QuickSave1=1):DataFileName=QuickSaveFile1:QuickSave=1:GoSub *DataSave
	If (F2=1)and(QuickSave2=1):DataFileName=QuickSaveFile2:QuickSave=1:GoSub *DataSave
	If (F3=1)and(QuickSave3=1):DataFileName=QuickSaveFile3:QuickSave=1:GoSub *DataSave
	If (F4=1)and(QuickSave4=1):DataFileName=QuickSaveFile4:QuickSave=1:GoSub *DataSave
	If (F5=1)and(QuickSave5=1):DataFileName=QuickSaveFile5:QuickSave=1:GoSub *DataSave
	If (F6=1)and(QuickSave6=1):DataFileName=QuickSaveFile6:QuickSave=1:GoSub *DataSave
	If (F7=1)and(QuickSave7=1):DataFileName=QuickSaveFile7:QuickSave=1:GoSub *DataSave
	If (F8=1)and(QuickSave8=1):DataFileName=QuickSaveFile8:QuickSave=1:GoSub *DataSave
	If (F9=1)and(QuickSave9=1):DataFileName=QuickSaveFile9:QuickSave=1:GoSub *DataSave
	If ESC=1 :Gosub *ExitGame
	If Key0=1 :Return
	GoTo *PressKeyLoop
*Choice
	AWait
	GoPage=0
	GetKey ESC,27
	GetKey Key1,49 
	GetKey Key2,50 
	GetKey Key3,51
	GetKey Key4,52 
	GetKey Key5,53 
	GetKey Key6,54 
	GetKey Key7,55 
	GetKey Key8,56 
	GetKey Key9,57 
	GetKey F1,112
	GetKey F2,113
	GetKey F3,114
	GetKey F4,115
	GetKey F5,116
	GetKey F6,117
	GetKey F7,118
	GetKey F8,119
	GetKey F9,120
	If ESC=1 :Gosub *ExitGame
	If (F1=1)and(QuickSave1=1):DataFileName=QuickSaveFile1:QuickSave=1:GoSub *DataSave
	If (F2=1)and(QuickSave2=1):DataFileName=QuickSaveFile2:QuickSave=1:GoSub *DataSave
	If (F3=1)and(QuickSave3=1):DataFileName=QuickSaveFile3:QuickSave=1:GoSub *DataSave
	If (F4=1)and(QuickSave4=1):DataFileName=QuickSaveFile4:QuickSave=1:GoSub *DataSave
	If (F5=1)and(QuickSave5=1):DataFileName=QuickSaveFile5:QuickSave=1:GoSub *DataSave
	If (F6=1)and(QuickSave6=1):DataFileName=QuickSaveFile6:QuickSave=1:GoSub *DataSave
	If (F7=1)and(QuickSave7=1):DataFileName=QuickSaveFile7:QuickSave=1:GoSub *DataSave
	If (F8=1)and(QuickSave8=1):DataFileName=QuickSaveFile8:QuickSave=1:GoSub *DataSave
	If (F9=1)and(QuickSave9=1):DataFileName=QuickSaveFile9:QuickSave=1:GoSub *DataSave
	If Key1=1 :GoPage=1
	If Key2=1 :GoPage=2
	If Key3=1 :GoPage=3
	If Key4=1 :GoPage=4
	If Key5=1 :GoPage=5
	If Key6=1 :GoPage=6
	If Key7=1 :GoPage=7
	If Key8=1 :GoPage=8
	If Key9=1 :GoPage=9
	If GoPage>Number :GoTo *Choice
	If GoPage>0 :Return
	GoTo *Choice
*ExitGame
	Dialog "終了しますか?",2,"終了の確認"
	If Stat=6:End:Else:Return
*DataSave
	NoteSel Note
	Repeat DataNumber,0
	   Tmp=D.cnt
	   Str Tmp
	   NoteAdd Tmp
	Loop
	StrLen SLength,Note
	Note2=""
	Alloc Note2,SLength
	StrMid Note2,Note,0,SLength
	BSave DataFileName,Note2
	Note=""
	If QuickSave=1:Dialog "セーブしました。",0,"セーブ":QuickSave=0
	Return
*DataLoad
	Exist DataFileName
	If StrSize=-1 :Return
	BLoad DataFileName ,Note
	NoteSel Note
	Repeat DataNumber,0
	   NoteGet Tmp,Cnt+1
	   Int Tmp
	   D.Cnt = Tmp 
	Loop
	Note=""
	Return
*Effect_ShowPic1
	GSel MainWindow
	color 0,0,0
	If BlackScreen=1:BoxF 0,0,640,480
	Repeat 320,0
		a=Cnt*2
		Pos a,0:GCopy 4,a,0,1,480
		Pos 640-a-1,0:GCopy 4,640-a-1,0,1,480
		AWait 5
	Loop
	Pos 10,10
	Color LastTextColorR,LastTextColorG, LastTextColorB
	Return
*Effect_ShowPic2
	GSel MainWindow
	color 0,0,0
	If BlackScreen=0:GoTo *NoBlackStart2
	b=0
	Repeat 16,0
		repeat 40,0
		a=Cnt*16+b
		Pos a,0:line a,480
		AWait 
		Loop
	b++
	Loop
	*NoBlackStart2
	b=0
	Repeat 16,0
		repeat 40,0
		a=Cnt*16+b
		Pos a,0:GCopy 4,a,0,1,480
		AWait 
		Loop
	b++
	Loop
	Pos 10,10
	Color LastTextColorR,LastTextColorG,LastTextColorB
	Return
*Effect_ShowPic3
	GSel MainWindow
	color 0,0,0
	If BlackScreen=0:GoTo *NoBlackStart3
	b=0
	Repeat 16,0
		repeat 30
		a=Cnt*16+b
		Pos 0,a:line 640,a
		Loop
	b++
	AWait 10
	Loop
	*NoBlackStart3
	b=0
	Repeat 16,0
		repeat 30
		a=Cnt*16+b
		Pos 0,a:GCopy 4,0,a,640,1
		Loop
	b++
	AWait 10
	Loop
	Pos 10,10
	Color LastTextColorR,LastTextColorG,LastTextColorB
	Return
*Effect_ShowPic4
	GSel MainWindow
	Color 0,0,0
	If BlackScreen=0:GoTo *NoBlackStart4
	c=0
	Repeat 60
		Repeat 32
		a=Cnt*20:b=c-Cnt:If b>20 : b=-1
		If b>0:Pos a,0:BoxF a,0,a+b,480
		Loop
	AWait 8
	c++
	Loop
	*NoBlackStart4
	c=0
	Repeat 60
		Repeat 32
		a=Cnt*20:b=c-Cnt:If b>20 : b=-1
		If b>0:Pos a,0:GCopy 4,a,0,b,480
		Loop
	AWait 8
	c++
	Loop
	Pos 10,10
	Color LastTextColorR,LastTextColorG,LastTextColorB
	Return

;ページ情報------------------------------------------------------------------------------------------
*Page1
        If (A>1) :Print " ***一時停止***"
        If (A>1) :Number=1:GoSub *Choice
        If (A>1) :GoSub *ClearPage:GoTo *Page
        If (A>1) :Pos 0,0:GSel 3:PicLoad "a.bmp",0,640,480:GSel MainWindow:GZoom 640,480,3,0,0,,:Pos 10,10
        If (A>1) :LastDrawMode=2:LastDrawMaterial="a.bmp":LastMaterialSizeX=:LastMaterialSizeY=
        If (A>1) :LastCsrX=CsrX:LastCsrY=CsrY:GMode 2:Pos ,:GSel 3:PicLoad "a.bmp",0,640,480:GSel MainWindow:GCopy 3,0,0,,:Pos LastCsrX,LastCsrY
        If (A>1) :Font "",,
        If (A>1) :QuickSave1=0:QuickSaveFile1=""
        If (A>1) :
        END
*Page2
        Print "x"
        Print " "
