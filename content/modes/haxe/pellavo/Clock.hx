package pellavo;

import flash.events.Event;
import flash.external.ExternalInterface;

private typedef Task = {
	var start:Float;
	var length:Float;
	var step:Float->Void;
	var done:Void->Void;
}

/**
	The one source of time in a movie. Every delay and animation runs through
	it, so the movie has exactly one ENTER_FRAME listener, and that listener
	goes away as soon as nothing is left to do: a finished lesson, or a game
	waiting for a click, costs nothing and reads as stopped to the host.
**/
class Clock {
	static var tasks:Array<Task> = [];
	static var ticking = false;
	static var generation = 0;

	/** Runs `done` after `seconds`. **/
	public static function after(seconds:Float, done:Void->Void):Void {
		add(seconds, null, done);
	}

	/** Calls `step` with 0..1 over `seconds` (1 last), then `done`. **/
	public static function animate(seconds:Float, step:Float->Void, ?done:Void->Void):Void {
		step(0);
		add(seconds, step, done);
	}

	/** Drops everything still planned; the movie rests at once. **/
	public static function clear():Void {
		tasks = [];
		generation++;
		rest();
	}

	public static function busy():Bool {
		return tasks.length > 0;
	}

	static function now():Float {
		return flash.Lib.getTimer() / 1000.0;
	}

	static function add(seconds:Float, step:Float->Void, done:Void->Void):Void {
		tasks.push({start: now(), length: Math.max(seconds, 0.001), step: step, done: done});
		if (!ticking) {
			ticking = true;
			flash.Lib.current.addEventListener(Event.ENTER_FRAME, tick);
		}
	}

	static function tick(_:Event):Void {
		var time = now();
		var started = generation;
		// Tasks added while this frame runs wait for the next frame.
		var due = tasks;
		tasks = [];
		var keep:Array<Task> = [];
		for (task in due) {
			if (generation != started)
				break; // a callback cleared everything
			var t = (time - task.start) / task.length;
			if (t >= 1) {
				if (task.step != null)
					task.step(1);
				if (task.done != null)
					task.done();
			} else {
				if (task.step != null)
					task.step(t);
				keep.push(task);
			}
		}
		if (generation == started)
			tasks = keep.concat(tasks);
		if (tasks.length == 0)
			rest();
	}

	static function rest():Void {
		if (!ticking)
			return;
		ticking = false;
		flash.Lib.current.removeEventListener(Event.ENTER_FRAME, tick);
		flash.Lib.current.stop();
		// A host page may want to know that the lesson has come to its end.
		try {
			if (ExternalInterface.available)
				ExternalInterface.call("pellavoMovieAtRest");
		} catch (e:Dynamic) {}
	}

	/** Eases 0..1 in and out, for movements that start and stop softly. **/
	public static function ease(t:Float):Float {
		return t * t * (3 - 2 * t);
	}
}
