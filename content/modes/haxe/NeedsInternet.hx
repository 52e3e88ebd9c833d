import flash.display.Shape;
import flash.display.Sprite;
import pellavo.Clock;
import pellavo.Paint;
import pellavo.Ui;

/**
	Shown in place of a lesson that is only on the content server when the
	server cannot be reached: a calm sky, a little cloud drifting by and a
	short word for the child and the grown-up. An optional `title` flashvar
	names the lesson. It drifts for a few seconds and then rests.
**/
class NeedsInternet {
	static function main() {
		new NeedsInternet();
	}

	function new() {
		var stage = new Sprite();
		flash.Lib.current.addChild(stage);
		Ui.backdrop(stage, 0xE3F2FD, 0xFFFFFF);
		var hills = new Shape();
		Paint.mountain(hills.graphics, 160, Ui.HEIGHT, 520, 150, 0xB9DDB0);
		Paint.mountain(hills.graphics, 620, Ui.HEIGHT, 560, 190, 0xA5D39A);
		stage.addChild(hills);
		var sun = new Shape();
		Paint.sun(sun.graphics, 0, 0, 34);
		sun.x = 660;
		sun.y = 110;
		stage.addChild(sun);

		var cloud = new Sprite();
		Paint.cloud(cloud.graphics, 0, 0, 190, 0xFFFFFF);
		var face = cloud.graphics;
		face.beginFill(0x5B6B7A);
		face.drawCircle(-24, -10, 5);
		face.drawCircle(20, -10, 5);
		face.endFill();
		face.lineStyle(3, 0x5B6B7A);
		face.moveTo(-12, 10);
		face.curveTo(-2, 18, 8, 10);
		cloud.x = 170;
		cloud.y = 150;
		stage.addChild(cloud);

		var title:String = flash.Lib.current.loaderInfo.parameters.title;
		var y = 280.0;
		if (title != null && title != "") {
			Ui.centered(stage, "《" + title + "》", 30, 0x4A6A86, Ui.WIDTH / 2, y);
			y += 50;
		}
		Ui.centered(stage, "这一课要连上网络才能看哦。", 34, Ui.INK, Ui.WIDTH / 2, y);
		Ui.centered(stage, "请爸爸妈妈帮忙连上网络，", 24, 0x5B6B7A, Ui.WIDTH / 2, y + 56);
		Ui.centered(stage, "也可以先看看别的课。", 24, 0x5B6B7A, Ui.WIDTH / 2, y + 92);

		Clock.animate(8.0, function(t) {
			cloud.x = 170 + 120 * Clock.ease(t);
			cloud.y = 150 + Math.sin(t * Math.PI * 4) * 6;
		});
	}
}
